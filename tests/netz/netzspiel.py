#!/usr/bin/python3
"""Headless drivers play Weidefehde over a private Prosody on 127.0.0.1.

    netzspiel.py WEIDEFEHDE-SIM CASE

Each case starts its own server (tests/hilfe/prosody.py), makes the accounts,
and runs one driver per machine, fed line by line on its standard input. Exit
0 passed, 1 failed, 77 skipped (no server could start, outside CI)."""

import json
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from prosody import Foederation, KeinServer, Prosody, foederation_moeglich  # noqa: E402

SIM = None
SETUP = {
    # seat order: (name, type)
    "zwei": [("Anna", "Computer"), ("Bert", "Mensch")],
    "drei": [("Anna", "Computer"), ("Bert", "Mensch"), ("Carl", "Mensch")],
    "eve": [("Anna", "Computer"), ("Bert", "Mensch"), ("Eve", "Computer")],
}
FARBEN = ["ROT", "BLAU", "GELB", "ORANGE"]


class Fehlschlag(Exception):
    pass


def pruefe(bedingung, text):
    if not bedingung:
        raise Fehlschlag(text)


MASCHINEN = []


class Maschine:
    """One weidefehde-sim, driven through its standard input."""

    def __init__(self, server, ordner, name, seed=1):
        MASCHINEN.append(self)
        self.name = name
        self.ordner = ordner
        passwort = os.path.join(ordner, f"{name}.pw")
        if not os.path.exists(passwort):
            with open(passwort, "w") as f:
                f.write(f"geheim-{name}-{seed}\n")
            server.konto(name, f"geheim-{name}-{seed}")
        self.jid = f"{name}@{server.domain}"
        self.log = open(os.path.join(ordner, f"{name}.stderr"), "a")
        self.p = subprocess.Popen([SIM, "skript"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=self.log, text=True, bufsize=1)
        self.zeilen(f"seed {seed}",
                    f"netz konto {self.jid} {passwort}",
                    f"netz server 127.0.0.1 {server.port}",
                    f"netz ca {server.ca}")

    def zeilen(self, *zeilen):
        for z in zeilen:
            self.p.stdin.write(z + "\n")
        self.p.stdin.flush()

    def zeige(self, sekunden=300):
        """The next snapshot; `sekunden` bounds the wait (a `netz spiele` runs first)."""
        self.zeilen("zeige")
        ende = time.monotonic() + sekunden
        while time.monotonic() < ende:
            bereit, _, _ = select.select([self.p.stdout], [], [], 1)
            if bereit:
                zeile = self.p.stdout.readline()
                if not zeile:
                    break
                return json.loads(zeile)
            if self.p.poll() is not None:
                break
        raise Fehlschlag(f"{self.name}: no snapshot (exit {self.p.poll()}): "
                         + open(self.log.name).read()[-500:])

    def schritte(self, mit_zeit=False):
        """Every step taken: (number, fingerprint), with the monotonic clock's
        ms when it was taken as a third member where asked."""
        datei = os.path.join(self.ordner, f"{self.name}.{time.monotonic_ns()}.schritte")
        self.zeilen(f"netz protokoll {datei}" + (" zeit" if mit_zeit else ""))
        self.zeige()
        with open(datei) as f:
            zeilen = [z.split() for z in f if z.strip()]
        if mit_zeit:
            return [(nr, p, int(ms)) for nr, p, ms in zeilen]
        return [tuple(z) for z in zeilen]

    def beenden(self):
        if self.p.poll() is None:
            try:
                self.p.stdin.close()
            except BrokenPipeError:
                pass
            try:
                self.p.wait(30)
            except subprocess.TimeoutExpired:
                self.p.kill()
                self.p.wait()

    def toeten(self):
        self.p.send_signal(signal.SIGKILL)
        self.p.wait()


def feind(server, name):
    """A hostile member written with slixmpp (tests/netz/feind.py)."""
    try:
        from feind import Feind
    except ImportError as e:
        raise KeinServer(f"python3-slixmpp is not installed: {e}")
    f = Feind(server, name)
    FEINDE.append(f)
    return f


FEINDE = []


def gastgeber_mit_gaesten(server, ordner, setup, gaeste, seed=7, feinde=()):
    """The host (anna) opens a room, invites each guest for its seat, waits for
    them and sets up the game; returns the host and the guests, not yet playing.
    `feinde`: (seat, name, nick) of hostile members (slixmpp), invited for their
    seats and in the room under `nick` before any guest comes; they are among
    the guests returned."""
    host = Maschine(server, ordner, "anna", seed)
    host.zeilen("netz verbinde", "netz eroeffne")
    leute = {}
    if feinde:
        raum = host.zeige()["netz"]["raum"]
        for sitz, name, _ in feinde:
            host.zeilen(f"netz lade {sitz} {name}@{server.domain}")
        host.zeige()
        for sitz, name, nick in feinde:
            leute[name] = feind(server, name)
            wie = leute[name].betreten(raum, nick)
            pruefe(wie is None, f"{name} could not enter as {nick}: {wie}")
    for sitz, name in gaeste:
        m = Maschine(server, ordner, name)
        m.zeilen("netz verbinde")
        leute[name] = m
        host.zeilen(f"netz lade {sitz} {m.jid}")
        m.zeilen(f"netz nimm-an 20000 {host.jid}")
    host.zeilen("netz warte-gaeste 30000", "knopf NeuesSpiel")
    for i, (name, typ) in enumerate(SETUP[setup]):
        host.zeilen(f"name {name}", f"typ {typ}", f"farbe {FARBEN[i]}")
        host.zeilen("starten" if i == len(SETUP[setup]) - 1 else "weiter")
    return host, leute


def anspielen(server, ordner, ms, faktor=None, vorher=()):
    """Anna (the host, a computer) against Bert elsewhere, both machines playing
    for `ms` (the host's clock `faktor` times real time where given; `vorher`:
    Bert's lines before). Returns both machines and their snapshots after it."""
    host, gaeste = gastgeber_mit_gaesten(server, ordner, "zwei", [(2, "bert")])
    bert = gaeste["bert"]
    bert.zeilen(*vorher, f"netz spiele {ms}")
    host.zeilen(f"netz spiele {ms}" + (f" {faktor}" if faktor else ""))
    return host, bert, host.zeige(), bert.zeige()


def gleiche_schritte(a, b, text):
    """Every step both machines took carries the same fingerprint."""
    da = dict(a)
    gemeinsam = [(nr, p) for nr, p in b if nr in da]
    pruefe(len(gemeinsam) > 10, f"{text}: only {len(gemeinsam)} common steps")
    abweichend = [(nr, p, da[nr]) for nr, p in gemeinsam if da[nr] != p]
    pruefe(not abweichend, f"{text}: fingerprints differ at {abweichend[:3]}")


def sieg(s):
    return "fmSieg" in s["fenster"]


# ---- the cases ----------------------------------------------------------------


def ganzes_spiel(server, ordner):
    """Host with a computer player, two players elsewhere: the whole game, and
    every machine had the same game at every step without asking for it again."""
    host, gaeste = gastgeber_mit_gaesten(server, ordner, "drei", [(2, "bert"), (3, "carl")])
    for m in [host, *gaeste.values()]:
        m.zeilen("netz spiele 240000")
    sh = host.zeige()
    pruefe(sieg(sh), f"the host's game did not end: {sh['anzeige']['bfStatus']}")
    for name, m in gaeste.items():
        s = m.zeige()
        pruefe(sieg(s), f"{name}'s machine did not see the end: {s['anzeige']['bfStatus']}")
        pruefe(s["netz"]["abgleiche"] == 0, f"{name} had to resynchronise {s['netz']}")
        pruefe(s["sieg"] == sh["sieg"], f"{name} sees other figures: {s['sieg']} / {sh['sieg']}")
        pruefe(s["felder"] == sh["felder"], f"{name} sees another board")
        gleiche_schritte(host.schritte(), m.schritte(), name)
    for sitz in (1, 2):
        spieler = sh["Spieler"][sitz]
        pruefe(spieler["Typ"] == "m" and spieler["Spielzuege"] > 0,
               f"seat {sitz + 1} was not played by its human: {spieler}")
    # A press sent again after a slow answer comes late and is refused; nothing else may be.
    andere = [t for t in sh["netz"]["protokoll"] if "for an old step" not in t]
    pruefe(not andere, f"the host dropped honest messages: {andere}")
    for m in [host, *gaeste.values()]:
        m.beenden()


def weg_und_zurueck(server, ordner):
    """A player killed mid-game: the host is told, the computer plays the seat,
    the game goes on; the player comes back and plays the seat again."""
    host, gaeste = gastgeber_mit_gaesten(server, ordner, "zwei", [(2, "bert")])
    raum = host.zeige()["netz"]["raum"]
    bert = gaeste["bert"]
    # The host's game runs ten times as fast as real time, so that the
    # absence and the return fall in the middle of it.
    bert.zeilen("netz spiele 4000", "zeige")
    host.zeilen("netz spiele 6000 10")
    s = bert.zeige()
    pruefe(s["netz"]["nr"] > 5, f"bert took part in too few steps before leaving: {s['netz']['nr']}")
    bert.toeten()
    sh = host.zeige()
    texte = [m["text"] for m in sh["meldungen"]]
    pruefe(any("Bert ist nicht mehr im Spiel" in t for t in texte), f"not told: {texte}")
    pruefe(not sieg(sh), "the game ended before the return could be seen; start later")
    # The computer plays Bert's seat while he is away.
    host.zeilen("netz spiele 4000 10")
    sh = host.zeige()
    pruefe(sh["Spieler"][1]["Typ"] == "c", f"Bert's seat: {sh['Spieler'][1]}")
    pruefe(not sieg(sh), "the game ended before the return could be seen")
    zurueck = Maschine(server, ordner, "bert")
    zurueck.zeilen("netz verbinde", f"netz betrete {raum} 20000", "netz spiele 240000")
    host.zeilen("netz spiele 240000 10")
    sh = host.zeige()
    pruefe(sieg(sh), f"the host's game did not end: {sh['anzeige']['bfStatus']}")
    texte = [m["text"] for m in sh["meldungen"]]
    pruefe(any("Bert ist wieder da" in t for t in texte), f"the return was not told: {texte}")
    pruefe(sh["Spieler"][1]["Typ"] == "m", f"Bert did not take his seat back: {sh['Spieler'][1]}")
    s = zurueck.zeige()
    pruefe(sieg(s) and s["netz"]["abgleiche"] == 0, f"the returning machine: {s['netz']}")
    gleiche_schritte(host.schritte(), zurueck.schritte(), "after the return")
    host.beenden()
    zurueck.beenden()


def server_neustart(server, ordner):
    """The server restarts mid-game: both machines reconnect and finish the game."""
    host, bert, _, s = anspielen(server, ordner, 3000)
    pruefe(not sieg(s), "the game ended before the restart")
    server.neustarten()
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh, s = host.zeige(), bert.zeige()
    pruefe(sieg(sh) and sieg(s), f"not finished: {sh['netz']} / {s['netz']}")
    for m, t in ((sh, "host"), (s, "bert")):
        texte = [x["text"] for x in m["meldungen"]]
        pruefe(any("Verbindung zum Server ist unterbrochen" in x for x in texte),
               f"{t} was not told of the lost connection: {texte}")
    gleiche_schritte(host.schritte(), bert.schritte(), "across the restart")
    host.beenden()
    bert.beenden()


def gastgeber_weg(server, ordner):
    """The host's program is killed mid-game: the player is told and plays on
    alone, the host's seats played by the computer, to the game's end."""
    host, bert, sh, _ = anspielen(server, ordner, 3000, 10, ["netz gastgeberfrist 3000"])
    pruefe(not sieg(sh), "the game ended before the host could go")
    host.toeten()
    pruefe(not bert.zeige()["netz"]["allein"], "the player went alone while the host was there")
    bert.zeilen("netz spiele 240000")
    s = bert.zeige()
    texte = [m["text"] for m in s["meldungen"]]
    pruefe(any("Der Gastgeber ist nicht mehr da" in t for t in texte), f"not told: {texte}")
    pruefe(s["netz"]["allein"] and sieg(s), f"Bert's machine did not play on alone: {s['netz']}")
    pruefe(s["Spieler"][0]["Typ"] == "c" and s["Spieler"][1]["Typ"] == "m",
           f"seats: {[p['Typ'] for p in s['Spieler']]}")
    bert.beenden()


def server_stockt(server, ordner):
    """The server stalls for a while mid-game (SIGSTOP): both machines wait, then
    go on and finish the same game."""
    host, bert, _, s = anspielen(server, ordner, 3000, 10)
    pruefe(not sieg(s), "the game ended before the stall")
    server.anhalten()
    bert.zeilen("netz spiele 8000")
    host.zeilen("netz spiele 8000 10")
    host.zeige()
    bert.zeige()
    server.fortsetzen()
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh, s = host.zeige(), bert.zeige()
    pruefe(sieg(sh) and sieg(s) and not s["netz"]["allein"],
           f"not finished together: {sh['netz']} / {s['netz']}")
    gleiche_schritte(host.schritte(), bert.schritte(), "across the stall")
    host.beenden()
    bert.beenden()


def gast_stumm(server, ordner):
    """A player's machine falls silent (stopped, its connection still open): after
    20 s the host counts the player as gone and the computer plays the seat; when
    the machine wakes it catches up and the player takes the seat back."""
    host, bert, _, s = anspielen(server, ordner, 3000, 10)
    pruefe(not sieg(s), "the game ended before the silence")
    bert.p.send_signal(signal.SIGSTOP)
    try:
        host.zeilen("netz spiele 26000 5")
        sh = host.zeige()
    finally:
        bert.p.send_signal(signal.SIGCONT)
    texte = [m["text"] for m in sh["meldungen"]]
    pruefe(any("Bert ist nicht mehr im Spiel" in t for t in texte), f"not told: {texte}")
    pruefe(any("silent" in t for t in sh["netz"]["protokoll"]), f"{sh['netz']['protokoll']}")
    pruefe(not sieg(sh), "the game ended before Bert woke up")
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh, s = host.zeige(), bert.zeige()
    pruefe(sieg(sh) and sieg(s), f"not finished: {sh['netz']} / {s['netz']}")
    texte = [m["text"] for m in sh["meldungen"]]
    pruefe(any("Bert ist wieder da" in t for t in texte), f"the return was not told: {texte}")
    pruefe(sh["Spieler"][1]["Typ"] == "m", f"Bert did not take his seat back: {sh['Spieler'][1]}")
    pruefe(s["felder"] == sh["felder"] and s["sieg"] == sh["sieg"], "the games differ at the end")
    host.beenden()
    bert.beenden()


def abgleich(server, ordner):
    """A player's machine that drifts from the host's game (here: its own chance
    forced, which no honest machine does) notices it at the next step, asks for
    the whole game and plays on in step."""
    host, bert, _, s = anspielen(server, ordner, 2000, 10)
    pruefe(s["netz"]["synchron"] and s["netz"]["abgleiche"] == 0 and not sieg(s),
           f"before the drift: {s['netz']}")
    bert.zeilen("zufall " + " ".join(["0"] * 40))
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh, s = host.zeige(), bert.zeige()
    pruefe(sieg(sh) and sieg(s), f"not finished: {sh['netz']} / {s['netz']}")
    pruefe(s["netz"]["abgleiche"] >= 1 and any("differs" in t for t in s["netz"]["protokoll"]),
           f"the drift went unnoticed: {s['netz']}")
    pruefe(s["felder"] == sh["felder"] and s["sieg"] == sh["sieg"], "the games differ at the end")
    host.beenden()
    bert.beenden()


FEINDLICH = [
    "kein json",
    '{"v":2,"t":"puls"}',
    '{"v":1,"t":"zauber"}',
    '{"v":1,"t":"eingabe","n":0,"p":1,"e":"w"}',  # another player's seat
    '{"v":1,"t":"eingabe","n":0,"p":2,"e":"w"}',  # its own seat, a computer's
    '{"v":1,"t":"eingabe","n":0,"p":2,"e":"t0"}',  # a timer is no press
    '{"v":1,"t":"stand","n":1,"d":"0000000000000000","z":1,"s":"{}","p":["","","",""]}',
    '{"v":1,"t":"schritt","n":999,"d":"0000000000000000","a":"w"}',
    '{"v":1,"t":"puls","x":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}',
    '{"v":1,"t":"puls","t":"puls"}',
]


def feindlich(server, ordner):
    """A member of the room sends what no honest machine sends, floods, and a
    stranger tries to enter: the game of the others goes on exactly as it would."""
    host, gaeste = gastgeber_mit_gaesten(server, ordner, "eve", [(2, "bert"), (3, "eve")])
    # Eve's seat is set up as a computer's: nothing she sends may move it.
    eve = gaeste["eve"]
    host.zeilen("netz spiele 1500")
    # Every driver runs its lines at its own pace: Eve speaks only once the host
    # has seen everyone in the room, or Bert could get her words as the room's
    # history, which no machine reads.
    host.zeige()
    gaeste["bert"].zeilen("netz spiele 240000")
    for t in FEINDLICH:
        eve.zeilen(f"netz sende {t}")
    eve.zeilen("netz sende " + '{"v":1,"t":"puls","x":"' + "A" * 150000 + '"}')
    eve.zeilen("netz roh <message type='groupchat' to='RAUM'><spiel xmlns='urn:andere:spiele'>"
               "{\"v\":1,\"t\":\"puls\"}</spiel></message>".replace("RAUM", host.zeige()["netz"]["raum"]))
    for _ in range(1000):
        eve.zeilen('netz sende {"v":1,"t":"eingabe","n":0,"p":2,"e":"w"}')
    eve.zeilen("netz warte 2000")
    mallory = Maschine(server, ordner, "mallory")
    raum = host.zeige()["netz"]["raum"]
    mallory.zeilen("netz verbinde", f"netz betrete {raum} 10000")
    sm = mallory.zeige()
    pruefe(not sm["netz"]["raumBereit"] and "room" in sm["netz"]["grund"],
           f"a stranger entered the room: {sm['netz']}")
    host.zeilen("netz spiele 240000")
    sh = host.zeige()
    if not sieg(sh):
        sb = gaeste["bert"].zeige()
        raise Fehlschlag(f"the host's game did not end: {sh['anzeige']['bfStatus']} "
                         f"bert {sb['netz']} {sb['Modus']} {sb['anzeige']['bfStatus']}")
    pruefe(sh["Spieler"][2]["Typ"] == "c", "Eve's computer seat changed hands")
    protokoll = " | ".join(sh["netz"]["protokoll"])
    for grund in ("not JSON", "version", "unknown type", "for another seat", "out of turn",
                  "bad input", "a host's message", "flood"):
        pruefe(grund in protokoll, f"the host did not drop '{grund}': {protokoll[:2000]}")
    sb = gaeste["bert"].zeige()
    pruefe(sieg(sb) and sb["netz"]["abgleiche"] == 0, f"Bert's machine: {sb['netz']}")
    pruefe("not from the host" in " ".join(sb["netz"]["protokoll"]),
           "Bert's machine took Eve's messages for the host's")
    gleiche_schritte(host.schritte(), gaeste["bert"].schritte(), "beside the hostile member")
    for m in (host, gaeste["bert"], eve, mallory):
        m.beenden()


def anmeldung(server, ordner):
    """A login needs the right password and a certificate the client trusts; each
    refusal says why, and the password is never printed."""
    anna = Maschine(server, ordner, "anna")
    anna.zeilen("netz verbinde")
    pruefe(anna.zeige()["netz"]["netz"] == "verbunden", "the right password was refused")
    anna.beenden()
    falsch = os.path.join(ordner, "falsch.pw")
    with open(falsch, "w") as f:
        f.write("falsch-und-geheim\n")
    fremd = os.path.join(ordner, "fremd-ca.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                    os.path.join(ordner, "fremd-ca.key"), "-out", fremd, "-days", "1",
                    "-subj", "/CN=Fremde CA"], check=True, capture_output=True)
    faelle = [
        ([f"netz konto anna@{server.domain} {falsch}"], "login refused"),
        ([f"netz ca {fremd}"], "certificate"),
    ]
    for zeilen, grund in faelle:
        m = Maschine(server, ordner, "anna")
        m.zeilen(*zeilen, "netz verbinde")
        m.p.stdin.close()
        m.p.wait(60)
        fehler = open(m.log.name).read()
        pruefe(m.p.returncode == 2 and grund in fehler,
               f"expected a refusal for '{grund}', got {m.p.returncode}: {fehler[-400:]}")
        pruefe("falsch-und-geheim" not in fehler and "geheim-anna" not in fehler,
               "a password was printed")


def foederation(server, ordner):
    """A player whose account is on another server plays through federation:
    his server talks to the host's server, nothing else connects them."""
    weide, alm = server
    host = Maschine(weide, ordner, "anna", 5)
    host.zeilen("netz verbinde", "netz eroeffne")
    otto = Maschine(alm, ordner, "otto")
    otto.zeilen("netz verbinde")
    host.zeilen(f"netz lade 2 {otto.jid}")
    otto.zeilen(f"netz nimm-an 30000 {host.jid}")
    host.zeilen("netz warte-gaeste 40000", "knopf NeuesSpiel")
    for i, (name, typ) in enumerate([("Anna", "Computer"), ("Otto", "Mensch")]):
        host.zeilen(f"name {name}", f"typ {typ}", f"farbe {FARBEN[i]}", "weiter" if i == 0 else "starten")
    host.zeilen("netz spiele 240000")
    otto.zeilen("netz spiele 240000")
    sh, so = host.zeige(), otto.zeige()
    pruefe(sieg(sh) and sieg(so), f"not finished: {sh['netz']} / {so['netz']}")
    pruefe(so["netz"]["abgleiche"] == 0 and sh["Spieler"][1]["Spielzuege"] > 0,
           f"Otto's machine: {so['netz']}")
    gleiche_schritte(host.schritte(), otto.schritte(), "across two servers")
    host.beenden()
    otto.beenden()


def bitten_flut(server, ordner):
    """A seated member asks for the whole game ten times a second, on a server
    with Prosody's default rate limits: he alone gets it, a few times, the
    host's log tells of him, and the honest player's steps come as promptly as
    ever, to the same end."""
    host, leute = gastgeber_mit_gaesten(server, ordner, "eve", [(2, "bert")],
                                        feinde=[(3, "eve", f"eve@{server.domain}")])
    bert, eve = leute["bert"], leute["eve"]
    raum = host.zeige()["netz"]["raum"]
    eve.bitten_los(raum, 10)
    beginn = time.monotonic()
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh = host.zeige()
    dauer = time.monotonic() - beginn
    eve.bitten_halt()
    sb = bert.zeige()
    pruefe(sieg(sh) and sieg(sb), f"not finished: {sh['netz']} / {sb['netz']}")
    pruefe(eve.gebeten > 8 * dauer, f"eve asked only {eve.gebeten} times in {dauer:.0f} s")
    pruefe(sb["netz"]["abgleiche"] == 0, f"Bert's machine lost step: {sb['netz']}")
    schritte_host = host.schritte(mit_zeit=True)
    schritte_bert = bert.schritte(mit_zeit=True)
    gleiche_schritte([x[:2] for x in schritte_host], [x[:2] for x in schritte_bert],
                     "beside the member who keeps asking")
    # From each step the host took to Bert's machine taking it (after the
    # first, which came in the whole game).
    gesendet = {nr: ms for nr, _, ms in schritte_host}
    verzug = [(ms - gesendet[nr], nr) for nr, _, ms in schritte_bert[1:] if nr in gesendet]
    pruefe(len(verzug) > 20, f"only {len(verzug)} steps to measure")
    pruefe(max(verzug)[0] < 4000, f"a step was held back {max(verzug)[0]} ms (step {max(verzug)[1]})")
    print(f"{len(verzug)} steps, held back {sorted(verzug)[len(verzug) // 2][0]} ms in the median, "
          f"{max(verzug)[0]} ms at most; eve asked {eve.gebeten} times in {dauer:.0f} s")
    protokoll = " | ".join(sh["netz"]["protokoll"])
    pruefe(f"eve@{server.domain} keeps asking" in protokoll, f"the host's log: {protokoll[:1500]}")
    # The first whole game goes to the room at the start; each one after it is hers alone.
    staende = [(typ, von) for typ, von, text, _ in eve.empfangen() if '"t":"stand"' in text]
    pruefe(len(staende) > 1 and all(typ == "chat" for typ, _ in staende[1:]),
           f"eve's copies of the game did not come to her alone: {staende[:5]}")
    pruefe(len(staende) <= dauer / 4 + 2,
           f"eve got {len(staende)} copies of the game in {dauer:.0f} s")
    # Bert's own requests before the start may cross the first copy: one more, no more.
    kopien = [t for t in sb["netz"]["protokoll"] if "old copy" in t]
    pruefe(len(kopien) <= 2, f"Bert's machine got copies it did not ask for: {kopien}")
    host.beenden()
    bert.beenden()


def spitzname(server, ordner):
    """An invited member enters first under another player's nickname: that
    player enters under another one, is known by his real address, and the
    game plays to its end."""
    bert_nick = f"bert@{server.domain}"
    host, leute = gastgeber_mit_gaesten(server, ordner, "eve", [(2, "bert")],
                                        feinde=[(3, "eve", bert_nick)])
    bert = leute["bert"]
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh, sb = host.zeige(), bert.zeige()
    pruefe(sieg(sh) and sieg(sb), f"not finished: {sh['netz']} / {sb['netz']}")
    pruefe(sh["Spieler"][1]["Typ"] == "m" and sh["Spieler"][1]["Spielzuege"] > 0,
           f"Bert's seat was not played by Bert: {sh['Spieler'][1]}")
    pruefe(sh["Spieler"][2]["Typ"] == "c", "Eve's computer seat changed hands")
    pruefe(any(f"the nick {bert_nick} is taken" in t for t in sb["netz"]["protokoll"]),
           f"Bert's machine did not enter under another nick: {sb['netz']['protokoll']}")
    pruefe(sb["netz"]["abgleiche"] == 0, f"Bert's machine: {sb['netz']}")
    gleiche_schritte(host.schritte(), bert.schritte(), "beside the member under Bert's nick")
    host.beenden()
    bert.beenden()


def fremde_einladung(server, ordner):
    """A stranger invites the player before and after the host: told whom to
    accept, the driver takes the host's invitation and plays the host's game;
    with no invitation from that address it enters no room at all."""
    bert = Maschine(server, ordner, "bert")
    bert.zeilen("netz verbinde")
    bert.zeige()
    mallory = Maschine(server, ordner, "mallory", 3)
    mallory.zeilen("netz verbinde", "netz eroeffne", f"netz lade 2 {bert.jid}")
    fremder_raum = mallory.zeige()["netz"]["raum"]
    bert.zeilen("netz warte 1000")
    bert.zeige()
    host = Maschine(server, ordner, "anna", 7)
    host.zeilen("netz verbinde", "netz eroeffne", f"netz lade 2 {bert.jid}")
    raum = host.zeige()["netz"]["raum"]
    bert.zeilen("netz warte 1000")
    bert.zeige()
    # The stranger's again, so that his is the first and the last one.
    mallory.zeilen(f"netz lade 2 {bert.jid}")
    mallory.zeige()
    bert.zeilen("netz warte 1000", f"netz nimm-an 20000 {host.jid}")
    host.zeilen("netz warte-gaeste 30000", "knopf NeuesSpiel")
    for i, (name, typ) in enumerate(SETUP["zwei"]):
        host.zeilen(f"name {name}", f"typ {typ}", f"farbe {FARBEN[i]}",
                    "starten" if i == 1 else "weiter")
    sb = bert.zeige()
    pruefe(sb["netz"]["raum"] == raum != fremder_raum, f"Bert entered {sb['netz']['raum']}, "
           f"the host's room is {raum}, the stranger's {fremder_raum}")
    pruefe(any(f"not taken, from {mallory.jid}" in t for t in sb["netz"]["protokoll"]),
           f"Bert's log: {sb['netz']['protokoll']}")
    bert.zeilen("netz spiele 240000")
    host.zeilen("netz spiele 240000")
    sh, sb = host.zeige(), bert.zeige()
    pruefe(sieg(sh) and sieg(sb), f"not finished: {sh['netz']} / {sb['netz']}")
    gleiche_schritte(host.schritte(), bert.schritte(), "after the stranger's invitations")
    # Only the stranger invites Carl: waiting for the host's invitation, he takes none.
    carl = Maschine(server, ordner, "carl")
    carl.zeilen("netz verbinde")
    carl.zeige()
    mallory.zeilen(f"netz lade 3 {carl.jid}")
    mallory.zeige()
    carl.zeilen(f"netz nimm-an 3000 {host.jid}")
    carl.p.stdin.close()
    carl.p.wait(60)
    fehler = open(carl.log.name).read()
    pruefe(carl.p.returncode == 2 and f"no invitation came from {host.jid}" in fehler,
           f"Carl's driver: exit {carl.p.returncode}: {fehler[-400:]}")
    for m in (host, bert, mallory):
        m.beenden()


def falscher_pruefwert(server, ordner):
    """A host whose game does not have the fingerprint its step claims: the
    player's machine refuses it, says why, and keeps its own game; the same game
    with its true fingerprint it takes."""
    gesichert = os.path.join(ordner, "spiel.json")
    setup = ["knopf NeuesSpiel", "name Eva", "typ Computer", "farbe ROT", "weiter",
             "name Bert", "typ Computer", "farbe BLAU", "starten", "warte 30000",
             f"speichere {gesichert}"]
    subprocess.run([SIM, "skript"], input="\n".join(["seed 3", *setup]) + "\n", text=True,
                   check=True, capture_output=True)
    # The fingerprint of that game as a machine that loads it has it.
    r = subprocess.run([SIM, "skript"], input=f"lade {gesichert}\nnetz raumdienst x\nzeige\n",
                       text=True, check=True, capture_output=True)
    geladen = json.loads(r.stdout.splitlines()[-1])
    with open(gesichert) as f:
        text = f.read()
    eve = feind(server, "eve")
    bert = Maschine(server, ordner, "bert")
    bert.zeilen("netz verbinde")
    bert.zeige()
    raum = f"weidefehde-eve@{server.muc}"
    eve.anlegen(raum, [bert.jid])
    eve.einladen(raum, bert.jid)
    bert.zeilen(f"netz nimm-an 20000 {eve.jid}")
    vorher = bert.zeige()
    pruefe(vorher["netz"]["raumBereit"] and not vorher["netz"]["synchron"],
           f"Bert's machine in Eve's room: {vorher['netz']}")

    def stand(pruefwert):
        return json.dumps({"v": 1, "t": "stand", "n": 5, "d": pruefwert, "a": "",
                           "z": 1000000000, "s": text, "p": ["", bert.jid, "", ""]},
                          separators=(",", ":"))

    falsch = "0123456789abcdef"
    pruefe(falsch != geladen["netz"]["pruefwert"], "the wrong fingerprint is the true one")
    eve.senden(raum, stand(falsch))
    bert.zeilen("netz warte 2000")
    s = bert.zeige()
    pruefe(not s["netz"]["synchron"] and s["felder"] == vorher["felder"]
           and s["Modus"] == vorher["Modus"], f"Bert's machine took the game: {s['netz']}")
    pruefe(any("refused the host's game" in t and falsch in t and geladen["netz"]["pruefwert"] in t
               for t in s["netz"]["protokoll"]), f"Bert's log: {s['netz']['protokoll']}")
    eve.senden(raum, stand(geladen["netz"]["pruefwert"]))
    bert.zeilen("netz warte 2000")
    s = bert.zeige()
    pruefe(s["netz"]["synchron"] and s["felder"] == geladen["felder"]
           and s["netz"]["pruefwert"] == geladen["netz"]["pruefwert"],
           f"Bert's machine did not take the game with its true fingerprint: {s['netz']}")
    bert.beenden()


FAELLE = {
    "anmeldung": anmeldung,
    "ganzes_spiel": ganzes_spiel,
    "weg_und_zurueck": weg_und_zurueck,
    "server_neustart": server_neustart,
    "feindlich": feindlich,
    "foederation": foederation,
    "gastgeber_weg": gastgeber_weg,
    "server_stockt": server_stockt,
    "abgleich": abgleich,
    "gast_stumm": gast_stumm,
    "bitten_flut": bitten_flut,
    "spitzname": spitzname,
    "fremde_einladung": fremde_einladung,
    "falscher_pruefwert": falscher_pruefwert,
}
# Cases on a server with Prosody's default rate limits.
MIT_GRENZEN = {"bitten_flut"}


def main():
    global SIM
    SIM, fall = sys.argv[1], sys.argv[2]
    unter_ci = os.environ.get("CI") == "true"
    with tempfile.TemporaryDirectory(prefix="weidefehde-netz-") as ordner:
        try:
            if fall == "foederation":
                moeglich, warum = foederation_moeglich()
                if not moeglich:
                    raise KeinServer(warum)
                server = Foederation(ordner, ["weide.test", "alm.test"])
            else:
                server = Prosody(ordner, grenzen=fall in MIT_GRENZEN)
            server.__enter__()
        except KeinServer as e:
            print(f"no server: {e}")
            return 1 if unter_ci else 77
        try:
            FAELLE[fall](server, ordner)
        except Fehlschlag as e:
            print(f"FAILED: {e}")
            for f in sorted(os.listdir(ordner)):
                if f.endswith(".stderr") and os.path.getsize(os.path.join(ordner, f)):
                    print(f"--- {f}\n" + open(os.path.join(ordner, f)).read()[-2000:])
            return 1
        except KeinServer as e:
            print(f"cannot run: {e}")
            return 1 if unter_ci else 77
        finally:
            for f in FEINDE:
                f.beenden()
            # Only the drivers this test started, by their process.
            for m in MASCHINEN:
                if m.p.poll() is None:
                    m.p.kill()
                    m.p.wait()
            server.__exit__(None, None, None)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
