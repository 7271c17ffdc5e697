#!/usr/bin/python3
"""A game of two humans, Anna (red) and Bert (blue), played in the real windows
through the AT-SPI tree, closed with the frame's close button in the middle of
a turn, and resumed at the next start: the same board, names, dice labels,
status and statistics. Run by schliessen.sh, which starts the private display,
window manager and buses."""

import json
import os
import shutil
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from zugang import Abbruch, anwendung, druecken, fehler, kinder, pruefen, pumpen, suchen, warten, zeigt  # noqa: E402

programm = sys.argv[1]
ablage = os.path.join(os.environ["XDG_STATE_HOME"], "weidefehde", "spielstand.json")
protokoll = open(os.path.join(os.environ["HOME"], "programm.log"), "a")


def starten():
    return subprocess.Popen([programm], stdout=protokoll, stderr=subprocess.STDOUT)


def brett_finden(app):
    return warten(lambda: next((f for f in kinder(app) if f.childCount > 121 and zeigt(f)), None),
                  20, "the board window")


def alarm(app, text_teil):
    """The open message box whose text holds text_teil."""
    for f in kinder(app):
        if f is not None and f.getRole() == pyatspi.ROLE_ALERT and zeigt(f):
            if any(text_teil in k.name for k in kinder(f) if k.getRole() == pyatspi.ROLE_LABEL):
                return f
    return None


def knopf_in(o, name, tiefe=3):
    return suchen(o, lambda k: k.getRole() == pyatspi.ROLE_PUSH_BUTTON and k.name == name, tiefe)


status_platz = None


class Brett:
    def __init__(self, app):
        self.app = app
        self.rahmen = brett_finden(app)
        # The status label is known by its first text; a resumed board shows
        # another, so there it is found by its place among the board's children.
        global status_platz
        if status_platz is None:
            status_platz = next(i for i, k in enumerate(kinder(self.rahmen)) if k.getRole() == pyatspi.ROLE_STATUS_BAR
                                and k.name == "Hier werden die aktuellen Informationen angezeigt")
        self.status = self.rahmen.getChildAtIndex(status_platz)

    def feld(self, n):
        return self.rahmen.getChildAtIndex(n)

    def feldnamen(self):
        return [self.feld(n).name for n in range(121)]

    def knopf(self, name):
        return next(k for k in kinder(self.rahmen) if k.getRole() == pyatspi.ROLE_PUSH_BUTTON and k.name == name)

    def bild(self):
        """What a player sees and hears of the board: every field, the die, the
        labels (names, dice labels, status) by their descriptions, the buttons' states."""
        beschriftungen = sorted((k.description, k.name) for k in kinder(self.rahmen)
                                if k.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATUS_BAR))
        knoepfe = sorted((k.name, k.getState().contains(pyatspi.STATE_ENABLED)) for k in kinder(self.rahmen)
                         if k.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        return {"felder": self.feldnamen(), "wuerfel": self.rahmen.getChildAtIndex(121).name,
                "beschriftungen": beschriftungen, "knoepfe": knoepfe}

    def meldungen(self):
        """Answers every open box as a careful player: OK, or "Nein"."""
        texte = []
        for f in kinder(self.app):
            if f is None or f.getRole() != pyatspi.ROLE_ALERT or not zeigt(f):
                continue
            texte += [k.name for k in kinder(f) if k.getRole() == pyatspi.ROLE_LABEL and k.name]
            for name in ("OK", "Nein"):
                k = knopf_in(f, name)
                if k is not None:
                    druecken(k)
                    break
            pumpen(0.3)
        return texte

    def karte_bestaetigen(self):
        for f in kinder(self.app) + kinder(self.rahmen):
            if f is not None and f.getRole() == pyatspi.ROLE_DIALOG and f.name == "Ereignisfeld" and zeigt(f):
                ok = knopf_in(f, "OK", 2)
                if ok is not None:
                    druecken(ok)
                    pumpen(0.5)
                    return True
        return False


SPIELER = {"Anna": "rote Kuh", "Bert": "blaue Kuh"}


def wer(status):
    return next((n for n in SPIELER if status.startswith(n)), None)


def zug_spielen(b, am_zug):
    """One step of whatever the game asks of the human at turn; returns the
    player now at turn and whether a cow was moved."""
    b.meldungen()
    if b.karte_bestaetigen():
        return am_zug, False
    s = b.status.name
    am_zug = wer(s) or am_zug
    eigene = SPIELER.get(am_zug, "rote Kuh")
    fremde = [k for k in SPIELER.values() if k != eigene]
    if b.knopf("Würfeln").getState().contains(pyatspi.STATE_ENABLED) and wer(s):
        druecken(b.knopf("Würfeln"))
        pumpen(1.5)
        return am_zug, False
    if s.endswith("mit welcher Kuh möchtest du ziehen?") or s.endswith("Mit welcher Kuh möchtest du ziehen?"):
        alle = b.feldnamen()
        for kuh in sorted((n for n in range(115) if alle[n].endswith(eigene)), reverse=True):
            druecken(b.feld(kuh))
            pumpen(0.3)
            if any("nicht ziehen" in t for t in b.meldungen()):
                continue
            warten(lambda: b.status.name == "Wohin möchtest du deine Kuh setzen?", 5,
                   "the targets of %s (status: %s)" % (alle[kuh], b.status.name))
            alle = b.feldnamen()
            wahl = [n for n in range(121) if ": Ziel" in alle[n] and eigene not in alle[n]]
            if not wahl:
                ziele = [n for n in range(121) if ": Ziel" in alle[n]]
                druecken(b.feld(ziele[0]))
                pumpen(0.5)
                b.meldungen()
                continue
            druecken(b.feld(max(wahl)))
            pumpen(0.8)
            return am_zug, True
        return am_zug, False
    if "Kuhfladen" in s or "Kufladen" in s or s.startswith("Setze den"):
        alle = b.feldnamen()
        frei = [n for n in range(12, 87) if alle[n] == "Feld %d: frei" % n and n % 11 not in (0, 10)]
        druecken(b.feld(frei[0]))
        pumpen(0.5)
        return am_zug, False
    if s == "Nimm einen Fladen weg!!":
        druecken(b.feld(next(n for n, a in enumerate(b.feldnamen()) if a.endswith("Kuhfladen"))))
        return am_zug, False
    if s == "Welche Kuh möchtest du einsperren?":
        druecken(b.feld(next(n for n, a in enumerate(b.feldnamen()[:115]) if any(a.endswith(f) for f in fremde))))
        return am_zug, False
    pumpen(0.1)
    return am_zug, False


def gespeichert():
    with open(ablage, encoding="utf-8") as f:
        d = json.load(f)
    # The game's running time goes on while it is kept; everything else stands still.
    return {k: d[k] for k in ("Spieler", "zaehler", "felder", "bilder", "Modus", "Spielmodus", "anzeige", "zufall")}


def rahmen_schliessen(p):
    """Clicks the close button at the right end of openbox's caption."""
    def zahl(text, wort):
        return int(next(z.split(":")[1] for z in text.splitlines() if wort in z))

    # The board is the program's largest visible window (its caption changes in play).
    fenster = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                             capture_output=True, text=True).stdout.split()
    infos = [subprocess.run(["xwininfo", "-id", f], capture_output=True, text=True).stdout for f in fenster]
    if not infos:
        raise Abbruch("no board window for xdotool")
    info, f = max(zip(infos, fenster), key=lambda i: zahl(i[0], "Width") * zahl(i[0], "Height"))
    rand = subprocess.run(["xprop", "-id", f, "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    links, oben = zahl(info, "Absolute upper-left X"), zahl(info, "Absolute upper-left Y")
    breite = zahl(info, "Width")
    kopf = int(rand.split("=")[1].split(",")[2])
    subprocess.run(["xdotool", "mousemove", str(links + breite - 8), str(oben - kopf // 2), "click", "1"], check=True)
    # What the click met, for the message when the program runs on.
    return "\n".join((info, rand, subprocess.run(["xdotool", "getmouselocation"], capture_output=True,
                                                   text=True).stdout))


# ---- first start: a new game of two humans ------------------------------------
p = starten()
app = warten(anwendung, 20, "the program on the AT-SPI bus")
b = Brett(app)
pruefen(not os.path.exists(ablage), "no kept game before the first game")
druecken(b.knopf("Neues Spiel"))
setup = warten(lambda: next((f for f in kinder(app) + kinder(b.rahmen) if f is not None and
                             f.getRole() == pyatspi.ROLE_DIALOG and f.name == "Spielername / Spielerfarbe"
                             and zeigt(f)), None), 10, "the setup dialog")


def im_setup(rolle, name):
    return suchen(setup, lambda o: o.getRole() == rolle and o.name == name, 2)


for name, farbe, weiter in (("Anna", "rot", "weiterer Spieler"), ("Bert", "blau", "Spiel starten")):
    im_setup(pyatspi.ROLE_TEXT, "Name des Spielers").queryEditableText().setTextContents(name)
    kuh = im_setup(pyatspi.ROLE_RADIO_BUTTON, "Kuh " + farbe)
    druecken(kuh)
    warten(lambda: kuh.getState().contains(pyatspi.STATE_CHECKED), 5, "the cow to be chosen")
    mensch = im_setup(pyatspi.ROLE_RADIO_BUTTON, "Mensch")
    druecken(mensch, ("press", "toggle", "click"))
    warten(lambda: mensch.getState().contains(pyatspi.STATE_CHECKED), 5, "a human player")
    knopf = im_setup(pyatspi.ROLE_PUSH_BUTTON, weiter)
    warten(lambda: knopf.getState().contains(pyatspi.STATE_ENABLED), 5, weiter + " enabled")
    druecken(knopf)
    if weiter == "weiterer Spieler":
        warten(lambda: not zeigt(kuh), 5, "the chosen colour to be taken")
warten(lambda: not zeigt(setup), 10, "the setup to close")

# Play until each has moved, then stop at a choice after a roll: the die shows
# its face, the status asks for a cow.
am_zug, zuege, gezogen = None, 0, set()
ende = time.monotonic() + 180
while True:
    if time.monotonic() > ende:
        raise Abbruch("the game did not go on; status: " + b.status.name)
    s = b.status.name
    if len(gezogen) == 2 and zuege >= 3 and s.endswith("mit welcher Kuh möchtest du ziehen?"):
        # Settled, and no notice open: a window under a modal box ignores its close button.
        pumpen(1.0)
        if not b.meldungen() and b.status.name == s:
            break
    vorher = wer(s) or am_zug
    am_zug, bewegt = zug_spielen(b, am_zug)
    if bewegt:
        zuege += 1
        gezogen.add(vorher)
print("schliessen.py: %d moves, closing at: %s" % (zuege, b.status.name), flush=True)

pumpen(1.0)  # nothing moves now; the settled point is kept
vorher_bild = b.bild()
vorher_stand = gespeichert()
pruefen(vorher_stand["anzeige"]["bfStatus"] == b.status.name,
        "the kept game is this choice: " + vorher_stand["anzeige"]["bfStatus"])
pruefen(any(z for z in vorher_stand["anzeige"]["bfWuerfel"]), "the dice labels show rolls")
pruefen(sum(sp["Spielzuege"] for sp in vorher_stand["Spieler"]) >= 3, "the statistics count the moves")
kopie = ablage + ".vorher"
shutil.copy(ablage, kopie)

geklickt = rahmen_schliessen(p)
try:
    p.wait(5)
except subprocess.TimeoutExpired:
    offen = [(f.getRoleName(), f.name) for f in kinder(app) if f is not None and zeigt(f)]
    raise Abbruch("the program runs on 5 s after the close button\n%s\nshowing: %r\nstatus: %s"
                  % (geklickt, offen, b.status.name))
pruefen(os.path.exists(ablage), "closing the window keeps the game")
if os.path.exists(ablage):
    pruefen(gespeichert() == vorher_stand, "closing does not change the kept game")

# ---- second start: the question, and the same game ----------------------------
p = starten()
app = warten(anwendung, 20, "the program on the AT-SPI bus again")
frage = warten(lambda: alarm(app, "Es gibt ein unterbrochenes Spiel. Möchtest du es fortsetzen?"), 20,
               "the question to resume")
ja = knopf_in(frage, "Ja")
pruefen(ja is not None and ja.getState().contains(pyatspi.STATE_FOCUSED), "Yes is the default answer")
druecken(ja)
b = Brett(app)
warten(lambda: b.feldnamen() == vorher_bild["felder"], 10, "the resumed board")
pumpen(1.0)
nachher_bild = b.bild()
for teil in ("felder", "wuerfel", "beschriftungen", "knoepfe"):
    pruefen(nachher_bild[teil] == vorher_bild[teil],
            "resumed %s differ:\n  before %r\n  after  %r" % (teil, vorher_bild[teil], nachher_bild[teil]))
pruefen(gespeichert() == vorher_stand, "the resumed game is the kept one, statistics included")

# And it goes on: the player at turn moves a cow.
am_zug = wer(b.status.name)
zuege_vorher = sum(sp["Spielzuege"] for sp in vorher_stand["Spieler"])
ende = time.monotonic() + 30
while sum(sp["Spielzuege"] for sp in gespeichert()["Spieler"]) == zuege_vorher:
    if time.monotonic() > ende:
        raise Abbruch("the resumed game does not go on; status: " + b.status.name)
    am_zug, _ = zug_spielen(b, am_zug)
p.kill()

print("schliessen.py: %d faults" % len(fehler), flush=True)
sys.exit(1 if fehler else 0)
