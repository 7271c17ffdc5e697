#!/usr/bin/python3
"""The private Prosody of the network tests (tests/hilfe/prosody.py) proven
with real XMPP clients (slixmpp) that trust only the harness's test
authority. Exit 77 (skip) when Prosody cannot start, but under CI (CI=true)
that is a failure.

Usage: prosody_test.py [--foederation] [unittest arguments]"""

import asyncio
import logging
import os
import ssl
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from prosody import Foederation, KeinServer, Prosody, foederation_moeglich  # noqa: E402

FRIST = 15


def _fehlt(grund):
    if os.environ.get("CI") == "true":
        print(f"FAIL (under CI a skip is a failure): {grund}")
        sys.exit(1)
    print(f"SKIP: {grund}")
    sys.exit(77)


try:
    import slixmpp
    from slixmpp.exceptions import IqTimeout
except ImportError:
    _fehlt("python3-slixmpp is not installed")


class Konto(slixmpp.ClientXMPP):
    """A client that trusts only the certificate authority `ca` (None: only
    the system's authorities). `ausgang` tells how the login ended."""

    def __init__(self, jid, passwort, ca):
        super().__init__(jid, passwort)
        # A context of its own: slixmpp's default one has the system's
        # authorities loaded already.
        self.ssl_context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
        self.ca_certs = ca
        self.register_plugin("xep_0030")
        self.register_plugin("xep_0004")
        self.register_plugin("xep_0045")
        self.register_plugin("xep_0199")
        self.ausgang = asyncio.get_running_loop().create_future()
        self.nachrichten = asyncio.Queue()
        self.zertifikat = None
        self.add_event_handler("session_start", self._angemeldet)
        self.add_event_handler("failed_auth", lambda _: self._ende("password refused"))
        self.add_event_handler("ssl_invalid_chain", lambda e: self._ende(f"tls refused: {e}"))
        self.add_event_handler("connection_failed", lambda e: self._ende(f"no connection: {e}"))
        self.add_event_handler("disconnected", lambda _: self._ende("disconnected"))
        self.add_event_handler("ssl_cert", self._zertifikat)
        self.add_event_handler("message", self.nachrichten.put_nowait)

    def _zertifikat(self, pem):
        self.zertifikat = pem

    async def _angemeldet(self, _):
        self.send_presence()
        await self.get_roster()
        self._ende("logged in")

    def _ende(self, wie):
        if not self.ausgang.done():
            self.ausgang.set_result(wie)

    async def nachricht(self):
        return await asyncio.wait_for(self.nachrichten.get(), FRIST)


async def anmelden(server, name, passwort, ca="vom server"):
    """Logs name@domain in at the server; returns the client and how it went.
    A client that did not log in is disconnected already."""
    k = Konto(f"{name}@{server.domain}/test", passwort, server.ca if ca == "vom server" else ca)
    k.connect(("127.0.0.1", server.port))
    try:
        wie = await asyncio.wait_for(asyncio.shield(k.ausgang), FRIST)
    except asyncio.TimeoutError:
        wie = "no answer"
    if wie.startswith("tls refused"):
        # A refused handshake leaves no stream to close.
        k.abort()
    elif wie != "logged in":
        await abmelden(k)
    return k, wie


async def abmelden(k):
    k.disconnect(wait=1)
    try:
        await asyncio.wait_for(k.disconnected, 5)
    except asyncio.TimeoutError:
        k.abort()


def _zertifikat_von(server):
    with open(os.path.join(server.ordner, "zert", f"{server.domain}.crt")) as f:
        return ssl.PEM_cert_to_DER_cert(f.read())


async def raum_anlegen(k, raum, mitglieder):
    """Creates a members-only persistent room owned by k with the members."""
    assert await betreten(k, raum, "besitzer") is None
    form = k.plugin["xep_0004"].make_form(ftype="submit")
    form.add_field(var="FORM_TYPE", ftype="hidden",
                   value="http://jabber.org/protocol/muc#roomconfig")
    form.add_field(var="muc#roomconfig_persistentroom", ftype="boolean", value=True)
    form.add_field(var="muc#roomconfig_membersonly", ftype="boolean", value=True)
    await k.plugin["xep_0045"].set_room_config(raum, form, timeout=FRIST)
    for m in mitglieder:
        await k.plugin["xep_0045"].set_affiliation(raum, "member", jid=m, timeout=FRIST)


async def betreten(k, raum, nick):
    """Joins the room; None when in, else the refusal's condition."""
    antwort = asyncio.get_running_loop().create_future()

    def presence(p):
        if p["from"] == f"{raum}/{nick}" and not antwort.done():
            antwort.set_result(p)

    k.add_event_handler("presence", presence)
    try:
        p = k.make_presence(pto=f"{raum}/{nick}")
        p.enable("muc_join")
        p.send()
        p = await asyncio.wait_for(antwort, FRIST)
    finally:
        k.del_event_handler("presence", presence)
    return p["error"]["condition"] if p["type"] == "error" else None


class Netz(unittest.IsolatedAsyncioTestCase):
    def setUp(self):
        self.ordner = tempfile.TemporaryDirectory(prefix="weidefehde-prosody-")
        self.addCleanup(self.ordner.cleanup)
        self.server = Prosody(self.ordner.name, domain="weide.test")
        self.addCleanup(self.server.beenden)
        self.server.konto("anna", "geheim-anna")
        self.server.konto("bert", "geheim-bert")

    async def asyncTearDown(self):
        for k in getattr(self, "angemeldet", []):
            await abmelden(k)

    async def anmelden(self, name, passwort, **art):
        k, wie = await anmelden(self.server, name, passwort, **art)
        if wie == "logged in":
            self.angemeldet = getattr(self, "angemeldet", []) + [k]
        return k, wie

    async def test_two_accounts_log_in_over_verified_tls_and_one_gets_the_others_message(self):
        anna, wie = await self.anmelden("anna", "geheim-anna")
        self.assertEqual(wie, "logged in")
        bert, wie = await self.anmelden("bert", "geheim-bert")
        self.assertEqual(wie, "logged in")
        # The certificate the client verified is the harness's server certificate.
        self.assertEqual(ssl.PEM_cert_to_DER_cert(anna.zertifikat), _zertifikat_von(self.server))
        anna.send_message(mto="bert@weide.test", mbody="Muh!", mtype="chat")
        m = await bert.nachricht()
        self.assertEqual((m["from"].bare, m["body"]), ("anna@weide.test", "Muh!"))

    async def test_a_client_trusting_only_the_system_authorities_is_refused_at_tls(self):
        k, wie = await self.anmelden("anna", "geheim-anna", ca=None)
        self.assertRegex(wie, r"^tls refused: .*CERTIFICATE_VERIFY_FAILED")

    async def test_a_wrong_password_or_an_unknown_account_is_refused(self):
        for name, passwort in (("anna", "geheim-bert"), ("carl", "geheim-carl")):
            k, wie = await self.anmelden(name, passwort)
            self.assertEqual(wie, "password refused", name)
            self.assertIsNotNone(k.zertifikat, "refused only after verified TLS")

    async def test_after_a_restart_logins_work_and_a_persistent_members_only_room_survives(self):
        self.server.konto("carl", "geheim-carl")
        port, pid = self.server.port, self.server.pid
        anna, _ = await self.anmelden("anna", "geheim-anna")
        raum = f"weide@{self.server.muc}"
        await raum_anlegen(anna, raum, ["bert@weide.test"])
        await abmelden(anna)
        self.angemeldet.remove(anna)

        self.server.neustarten()
        self.assertEqual(self.server.port, port)
        self.assertNotEqual(self.server.pid, pid)
        bert, wie = await self.anmelden("bert", "geheim-bert")
        self.assertEqual(wie, "logged in")
        carl, wie = await self.anmelden("carl", "geheim-carl")
        self.assertEqual(wie, "logged in")
        # A room made anew by carl would let him in: refused, it is anna's.
        self.assertEqual(await betreten(carl, raum, "carl"), "registration-required")
        self.assertIsNone(await betreten(bert, raum, "bert"))

    async def test_a_stalled_server_answers_no_ping_until_it_goes_on(self):
        anna, _ = await self.anmelden("anna", "geheim-anna")
        self.server.anhalten()
        try:
            with self.assertRaises(IqTimeout):
                await anna.plugin["xep_0199"].send_ping("weide.test", timeout=1)
        finally:
            self.server.fortsetzen()
        await anna.plugin["xep_0199"].send_ping("weide.test", timeout=FRIST)


class NetzFoederation(unittest.IsolatedAsyncioTestCase):
    def setUp(self):
        self.ordner = tempfile.TemporaryDirectory(prefix="weidefehde-foederation-")
        self.addCleanup(self.ordner.cleanup)
        self.foederation = Foederation(self.ordner.name, ["weide.test", "alm.test"])
        self.addCleanup(self.foederation.beenden)
        self.weide, self.alm = self.foederation
        self.weide.konto("anna", "geheim-anna")
        self.alm.konto("otto", "geheim-otto")

    async def test_users_of_two_domains_exchange_messages_and_meet_in_a_room(self):
        anna, wie = await anmelden(self.weide, "anna", "geheim-anna")
        self.addAsyncCleanup(abmelden, anna)
        self.assertEqual(wie, "logged in")
        otto, wie = await anmelden(self.alm, "otto", "geheim-otto")
        self.addAsyncCleanup(abmelden, otto)
        self.assertEqual(wie, "logged in")

        otto.send_message(mto="anna@weide.test", mbody="Servus!", mtype="chat")
        m = await anna.nachricht()
        self.assertEqual((m["from"].bare, m["body"]), ("otto@alm.test", "Servus!"))
        anna.send_message(mto="otto@alm.test", mbody="Muh!", mtype="chat")
        m = await otto.nachricht()
        self.assertEqual((m["from"].bare, m["body"]), ("anna@weide.test", "Muh!"))

        raum = f"weide@{self.weide.muc}"
        await raum_anlegen(anna, raum, ["otto@alm.test"])
        self.assertIsNone(await betreten(otto, raum, "otto"))
        anna.send_message(mto=raum, mbody="Willkommen auf der Weide", mtype="groupchat")
        while True:
            m = await otto.nachricht()
            if m["type"] == "groupchat" and m["body"]:
                break
        self.assertEqual((m["from"], m["body"]), (f"{raum}/besitzer", "Willkommen auf der Weide"))

    async def test_after_a_restart_of_one_server_the_other_reaches_it_again(self):
        otto, wie = await anmelden(self.alm, "otto", "geheim-otto")
        self.addAsyncCleanup(abmelden, otto)
        for text in ("Servus!", "Wieder da?"):
            anna, wie = await anmelden(self.weide, "anna", "geheim-anna")
            self.assertEqual(wie, "logged in")
            otto.send_message(mto="anna@weide.test", mbody=text, mtype="chat")
            m = await anna.nachricht()
            self.assertEqual((m["from"].bare, m["body"]), ("otto@alm.test", text))
            await abmelden(anna)
            # The server-to-server link is gone with it and made anew.
            self.weide.neustarten()


def main():
    logging.basicConfig(level=logging.CRITICAL)
    foederation = "--foederation" in sys.argv
    if foederation:
        sys.argv.remove("--foederation")
        moeglich, grund = foederation_moeglich()
        if not moeglich:
            _fehlt(f"no federation here: {grund}")
    # Prosody must start here at all; only then do the tests count.
    with tempfile.TemporaryDirectory(prefix="weidefehde-prosody-") as ordner:
        try:
            Prosody(ordner).beenden()
        except KeinServer as e:
            _fehlt(f"Prosody does not start: {e}")
    unittest.main(verbosity=2, defaultTest="NetzFoederation" if foederation else "Netz")


if __name__ == "__main__":
    main()
