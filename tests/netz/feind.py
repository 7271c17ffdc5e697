"""A hostile member of a game's room for netzspiel.py: a slixmpp client that
sends what the test tells it, running in a thread of its own so that the
test's drivers go on meanwhile.

    eve = Feind(server, "eve")            # the account is made here
    eve.betreten(raum, nick)              # None, or the refusal's condition
    eve.bitten_los(raum, 10)              # asks for the whole game 10 times a second
    eve.bitten_halt()
    eve.empfangen()                       # the game messages it got: (type, from, text)
    eve.beenden()"""

import asyncio
import json
import logging
import ssl
import threading
import time
import xml.etree.ElementTree as ET

import slixmpp
from slixmpp.xmlstream.handler import Callback
from slixmpp.xmlstream.matcher import MatchXPath

FRIST = 15
NAMENSRAUM = "urn:weidefehde:netz"
BITTE = json.dumps({"v": 1, "t": "bitte", "n": 0}, separators=(",", ":"))

logging.getLogger("slixmpp").setLevel(logging.CRITICAL)


class _Konto(slixmpp.ClientXMPP):
    def __init__(self, jid, passwort, ca):
        super().__init__(jid, passwort)
        # Only the test's authority: slixmpp's default context trusts the system's.
        self.ssl_context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        self.ca_certs = ca
        for plugin in ("xep_0030", "xep_0004", "xep_0045"):
            self.register_plugin(plugin)
        self.angemeldet = asyncio.get_running_loop().create_future()
        self.eingang = []
        self.add_event_handler("session_start", self._los)
        self.add_event_handler("failed_auth", lambda _: self._ende("password refused"))
        self.add_event_handler("connection_failed", lambda e: self._ende(f"no connection: {e}"))
        self.register_handler(Callback(
            "spiel", MatchXPath(f"{{jabber:client}}message/{{{NAMENSRAUM}}}spiel"), self._spiel))

    def _ende(self, wie):
        if not self.angemeldet.done():
            self.angemeldet.set_result(wie)

    async def _los(self, _):
        self.send_presence()
        self._ende("logged in")

    def _spiel(self, m):
        text = m.xml.find(f"{{{NAMENSRAUM}}}spiel").text or ""
        self.eingang.append((m["type"], str(m["from"]), text, time.monotonic()))


class Feind:
    def __init__(self, server, name, passwort=None):
        passwort = passwort or f"feindlich-{name}"
        server.konto(name, passwort)
        self.jid = f"{name}@{server.domain}"
        self._schleife = asyncio.new_event_loop()
        self._bitten = None
        gestartet = threading.Event()

        def laufen():
            asyncio.set_event_loop(self._schleife)
            gestartet.set()
            self._schleife.run_forever()

        self._faden = threading.Thread(target=laufen, daemon=True)
        self._faden.start()
        gestartet.wait()

        async def anmelden():
            self.k = _Konto(f"{self.jid}/feind", passwort, server.ca)
            self.k.connect(("127.0.0.1", server.port))
            return await asyncio.wait_for(asyncio.shield(self.k.angemeldet), FRIST)

        wie = self._tun(anmelden())
        if wie != "logged in":
            raise RuntimeError(f"{self.jid} did not log in: {wie}")

    def _tun(self, coro, frist=FRIST + 5):
        return asyncio.run_coroutine_threadsafe(coro, self._schleife).result(frist)

    def betreten(self, raum, nick):
        """Enters the room under `nick`; None when in, else the refusal's condition."""
        async def betreten():
            antwort = asyncio.get_running_loop().create_future()

            def presence(p):
                if p["from"] == f"{raum}/{nick}" and not antwort.done():
                    antwort.set_result(p)

            self.k.add_event_handler("presence", presence)
            try:
                p = self.k.make_presence(pto=f"{raum}/{nick}")
                p.enable("muc_join")
                p.send()
                p = await asyncio.wait_for(antwort, FRIST)
            finally:
                self.k.del_event_handler("presence", presence)
            return p["error"]["condition"] if p["type"] == "error" else None

        return self._tun(betreten())

    def anlegen(self, raum, mitglieder):
        """Opens a room of its own as an honest host's would be: members-only,
        every occupant's address shown, the members invited."""
        if self.betreten(raum, self.jid) is not None:
            raise RuntimeError(f"cannot open {raum}")

        async def einrichten():
            form = self.k.plugin["xep_0004"].make_form(ftype="submit")
            form.add_field(var="FORM_TYPE", ftype="hidden",
                           value="http://jabber.org/protocol/muc#roomconfig")
            form.add_field(var="muc#roomconfig_membersonly", ftype="boolean", value=True)
            form.add_field(var="muc#roomconfig_whois", value="anyone")
            await self.k.plugin["xep_0045"].set_room_config(raum, form, timeout=FRIST)
            for m in mitglieder:
                await self.k.plugin["xep_0045"].set_affiliation(raum, "member", jid=m,
                                                                timeout=FRIST)

        self._tun(einrichten())

    def einladen(self, raum, jid):
        async def einladen():
            m = self.k.make_message(mto=jid)
            x = ET.Element("{jabber:x:conference}x", {"jid": raum})
            m.xml.append(x)
            m.send()

        self._tun(einladen())

    async def _senden(self, raum, text):
        m = self.k.make_message(mto=raum, mtype="groupchat")
        e = ET.Element(f"{{{NAMENSRAUM}}}spiel")
        e.text = text
        m.xml.append(e)
        m.send()

    def senden(self, raum, text):
        """A game message into the room."""
        self._tun(self._senden(raum, text))

    def bitten_los(self, raum, je_sekunde):
        """Asks for the whole game `je_sekunde` times a second until bitten_halt."""
        async def bitten():
            while True:
                await self._senden(raum, BITTE)
                self.gebeten += 1
                await asyncio.sleep(1 / je_sekunde)

        async def starten():
            self._bitten = asyncio.ensure_future(bitten())

        self.gebeten = 0
        self._tun(starten())

    def bitten_halt(self):
        async def halt():
            if self._bitten:
                self._bitten.cancel()

        self._tun(halt())

    def empfangen(self):
        """The game messages received so far: (type, from, text, monotonic time)."""
        async def kopie():
            return list(self.k.eingang)

        return self._tun(kopie())

    def beenden(self):
        async def ab():
            if self._bitten:
                self._bitten.cancel()
            self.k.disconnect(wait=1)
            try:
                await asyncio.wait_for(self.k.disconnected, 5)
            except asyncio.TimeoutError:
                self.k.abort()
            # slixmpp's own tasks end with the loop, not after it.
            andere = [t for t in asyncio.all_tasks() if t is not asyncio.current_task()]
            for t in andere:
                t.cancel()
            await asyncio.gather(*andere, return_exceptions=True)

        try:
            self._tun(ab())
        except Exception:
            pass
        self._schleife.call_soon_threadsafe(self._schleife.stop)
        self._faden.join(10)
