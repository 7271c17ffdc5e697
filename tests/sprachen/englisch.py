#!/usr/bin/python3
"""Walks every window of the running program through AT-SPI, as an English
player meets them: the board, the rules, the speed, the credits, the setup, a
game of two computer players with its notices and event cards, and the
victory window. Every name, description and text read on the way must be free
of the German originals (the message ids of po/en.po) and of German letters.

Usage: englisch.py PO [SCREENSHOT_DIR]
"""

import os
import re
import subprocess
import sys
import time

hier = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(hier, "..", "hilfe"))
sys.path.insert(0, os.path.join(hier, "..", "desktop"))
sys.path.insert(0, os.path.join(hier, "..", "..", "po"))
import pyatspi  # noqa: E402
import zugang  # noqa: E402
from bedienen import druecken  # noqa: E402
from kataloge import lesen  # noqa: E402
from zugang import Abbruch, dialog, kinder, zeigt  # noqa: E402


def warten(bedingung, was, frist=zugang.FRIST):
    return zugang.warten(bedingung, frist, was)

# The game's name stays in every language; the players' names are their own.
EIGENNAMEN = re.compile(r"Weidefehde|WEIDEFEHDE|weidefehde")

gelesen = {}


def sammeln(o, wo, tiefe=0):
    if tiefe > 12 or not zeigt(o):
        return
    texte = [o.name, o.description]
    try:
        t = o.queryText()
        texte.append(t.getText(0, -1))
    except NotImplementedError:
        pass
    except Exception:
        pass
    for text in texte:
        if text:
            gelesen.setdefault(text, wo)
    for k in kinder(o):
        sammeln(k, wo, tiefe + 1)


def alles_sammeln(wo):
    app = zugang.anwendung()
    if app is None:
        raise Abbruch("the program is not on the AT-SPI bus")
    for f in kinder(app):
        sammeln(f, wo)


def foto(ordner, name):
    if ordner:
        time.sleep(0.4)
        subprocess.run(["import", "-window", "root", os.path.join(ordner, name)], check=True,
                       timeout=30)


def meldungen_bestaetigen(wo):
    app = zugang.anwendung()
    for f in kinder(app) if app is not None else []:
        if f.getRole() == pyatspi.ROLE_ALERT and zeigt(f):
            sammeln(f, wo)
            zugang.meldung_bestaetigen()
            return True
    return False


def main(po, ordner):
    warten(lambda: zugang.finden(lambda o: o.name == "New Game" and zeigt(o)), "the board")
    alles_sammeln("board")
    foto(ordner, "en-brett.png")

    druecken("Rules")
    warten(lambda: dialog("Game rules"), "the rules")
    alles_sammeln("rules")
    foto(ordner, "en-anleitung.png")
    druecken("Close window")
    warten(lambda: dialog("Game rules") is None, "the rules to close")

    druecken("Credits")
    warten(lambda: dialog("Credits"), "the credits")
    alles_sammeln("credits")
    foto(ordner, "en-credits.png")
    druecken("Close window")
    warten(lambda: dialog("Credits") is None, "the credits to close")

    druecken("Speed")
    warten(lambda: dialog("Speed"), "the speed window")
    alles_sammeln("speed")
    foto(ordner, "en-speed.png")
    druecken("Turbo Mad Cow")
    druecken("OK")
    warten(lambda: dialog("Speed") is None, "the speed window to close")

    druecken("New Game")
    titel = "Player name / colour"
    warten(lambda: dialog(titel) or meldungen_bestaetigen("new game"), "the setup")
    warten(lambda: dialog(titel), "the setup")
    alles_sammeln("setup")
    for kuh in ("Cow red", "Cow blue"):
        druecken(kuh)
        druecken("Computer")
        if kuh == "Cow red":
            foto(ordner, "en-spielerfarbe.png")
            alles_sammeln("setup")
            druecken("next player")
    druecken("Start game")

    karte = False
    ende = time.monotonic() + 240
    while time.monotonic() < ende:
        if dialog("VICTORY"):
            break
        if not meldungen_bestaetigen("game"):
            alles_sammeln("game")
        if not karte and dialog("Event field"):
            karte = True
            alles_sammeln("event card")
        zugang.pumpen(0.2)
    else:
        raise Abbruch("no victory window within 240 s")
    time.sleep(0.5)
    alles_sammeln("victory")
    foto(ordner, "en-sieg.png")

    # The German originals that English changes, matched as whole words.
    deutsch = [m for m, (s, _) in lesen(po).items() if s and s.strip() != m.strip()]
    muster = [(m, re.compile(r"(?<!\w)" + re.escape(m.strip()) + r"(?!\w)"))
              for m in deutsch if len(m.strip()) >= 3]
    fehler = []
    for text, wo in sorted(gelesen.items()):
        rein = EIGENNAMEN.sub("", text)
        if re.search("[äöüÄÖÜß]", rein):
            fehler.append(f"{wo}: German letters in {text!r}")
            continue
        for m, r in muster:
            if r.search(rein):
                fehler.append(f"{wo}: German {m!r} in {text!r}")
                break
    print(f"{len(gelesen)} texts read in {sorted(set(gelesen.values()))}")
    for f in fehler:
        print(f)
    if len(gelesen) < 150:
        raise Abbruch(f"only {len(gelesen)} texts read")
    if fehler:
        raise Abbruch(f"{len(fehler)} German texts")


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
    except Abbruch as e:
        print("englisch.py:", e, file=sys.stderr)
        sys.exit(1)
