#!/usr/bin/python3
"""A blind player's game: the setup, the roll-off and several turns of Anna
(human, red) against Bert (computer, blue), played through the AT-SPI tree
alone, by names, roles, states and press actions, as a screen reader sees it.
Run by leser.sh, which starts the private buses and the program."""

import os
import re
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from zugang import (Abbruch, anwendung, druecken, fehler, kinder, pruefen, pumpen,  # noqa: E402
                    suchen, warten, zeigt)

# Every name change the program tells, in order: (role, new name, source).
namensereignisse = []


def bei_namensaenderung(e):
    try:
        # The new name comes with the event (as the changed object, named as it was then).
        neu = e.any_data if isinstance(e.any_data, str) else e.any_data.name
        namensereignisse.append((e.source.getRole(), neu, e.source))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(bei_namensaenderung, "object:property-change:accessible-name")

# Every notification that showed: what a screen reader like Orca speaks at once.
ansagen = []


def bei_zeigen(e):
    try:
        if e.detail1 and e.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            ansagen.append((e.source.name, e.source.parent.getRole()))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(bei_zeigen, "object:state-changed:showing")


app = warten(anwendung, 20, "the program on the AT-SPI bus")
brett = warten(lambda: next((f for f in kinder(app) if f.childCount > 121 and zeigt(f)), None),
               20, "the board window")
pruefen(brett.getRole() == pyatspi.ROLE_FRAME, "the board is a frame")

# The splash has handed over and left nothing behind.
pumpen(0.5)
for f in kinder(app):
    pruefen(f.name != "Rinderwutgame", "the hidden splash is still in the tree")
    pruefen(suchen(f, lambda o: o.getRole() == pyatspi.ROLE_PROGRESS_BAR, 2) is None,
            "a progress bar is left in " + f.name)


def feld(n):
    return brett.getChildAtIndex(n)


def feldnamen():
    return [feld(n).name for n in range(121)]


wuerfel = brett.getChildAtIndex(121)
pruefen(wuerfel.getRole() == pyatspi.ROLE_IMAGE, "the die is an image")
pruefen(wuerfel.name == "Würfel: leer", "the die before the game: " + wuerfel.name)
pruefen(feld(38).name == "Feld 38: Sack mit Tiermehl", "field 38: " + feld(38).name)
pruefen(feld(38).getRole() == pyatspi.ROLE_PUSH_BUTTON, "a field is a button")


def knopf(name):
    return next(k for k in kinder(brett) if k.getRole() == pyatspi.ROLE_PUSH_BUTTON and k.name == name)


status = next(k for k in kinder(brett) if k.getRole() == pyatspi.ROLE_STATUS_BAR and
              k.name == "Hier werden die aktuellen Informationen angezeigt")
wuerfeln = knopf("Würfeln")


def dialog(titel):
    def finden():
        for f in kinder(app) + kinder(brett):
            if f is not None and f.getRole() == pyatspi.ROLE_DIALOG and f.name == titel and zeigt(f):
                return f
        return None
    return finden


def meldungen():
    """Answers every open message box as a careful player: OK, or "Nein"."""
    texte = []
    for f in kinder(app):
        if f is None or f.getRole() != pyatspi.ROLE_ALERT or not zeigt(f):
            continue
        texte += [k.name for k in kinder(f) if k.getRole() == pyatspi.ROLE_LABEL and k.name]
        for name in ("OK", "Nein"):
            k = suchen(f, lambda o, n=name: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == n, 3)
            if k is not None:
                druecken(k)
                break
        pumpen(0.3)
    return texte


# ---- setup ---------------------------------------------------------------
druecken(knopf("Neues Spiel"))
setup = warten(dialog("Spielername / Spielerfarbe"), 10, "the setup dialog")


def im_setup(rolle, name):
    return suchen(setup, lambda o: o.getRole() == rolle and o.name == name, 2)


def spieler(name, farbe, knopfname):
    feld_name = im_setup(pyatspi.ROLE_TEXT, "Name des Spielers")
    feld_name.queryEditableText().setTextContents(name)
    kuh = im_setup(pyatspi.ROLE_RADIO_BUTTON, "Kuh " + farbe)
    pruefen(kuh is not None, "the cow " + farbe + " is a radio button")
    druecken(kuh)
    warten(lambda: kuh.getState().contains(pyatspi.STATE_CHECKED), 5, "the cow to be chosen")
    text = feld_name.queryText()
    pruefen(text.getText(0, -1) == name, "the name set through the interface stays: " +
            text.getText(0, -1))
    weiter = im_setup(pyatspi.ROLE_PUSH_BUTTON, knopfname)
    warten(lambda: weiter.getState().contains(pyatspi.STATE_ENABLED), 5, knopfname + " enabled")
    druecken(weiter)
    return kuh


rot = spieler("Anna", "rot", "weiterer Spieler")
warten(lambda: not zeigt(rot), 5, "the red cow to be taken")
pruefen(rot.description == "vergeben", "a taken colour says so: " + rot.description)
computer = im_setup(pyatspi.ROLE_RADIO_BUTTON, "Computer")
pruefen(computer.getState().contains(pyatspi.STATE_CHECKED), "the second player is a computer")
spieler("Bert", "blau", "Spiel starten")
warten(lambda: not zeigt(setup), 10, "the setup to close")
namen = [k.name for k in kinder(brett) if k.getRole() == pyatspi.ROLE_LABEL]
pruefen("Anna" in namen and "Bert" in namen, "the board names both players")

# ---- roll-off and turns ---------------------------------------------------
anna = 0
bert_gesehen = False
sperre_geprueft = False
ereignisse_vorher = len(namensereignisse)
ende = time.monotonic() + 240
while anna < 3 or not sperre_geprueft:
    if time.monotonic() > ende:
        raise Abbruch("the game did not go on; status: " + status.name)
    meldungen()
    karte = dialog("Ereignisfeld")()
    if karte is not None:
        ok = suchen(karte, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK", 2)
        if ok is not None:
            druecken(ok)
            pumpen(0.5)
            continue
    s = status.name
    if wuerfeln.getState().contains(pyatspi.STATE_ENABLED) and s.startswith("Anna"):
        seit = len(namensereignisse)

        def gesagt(anfang, quelle):
            return next((e[1] for e in namensereignisse[seit:]
                         if e[2] == quelle and e[1].startswith(anfang)), None)

        druecken(wuerfeln)
        # The die tells its face once, when it stops, not every face it rolls through.
        # (The event carries the object; its name is read when the event is handled.)
        gesehen = warten(lambda: gesagt("Würfel: ", wuerfel), 10, "Anna's roll")
        pruefen(gesehen[-1] in "123456", "the die is told with its result: " + gesehen)
        pumpen(1.0)
        continue
    if s.startswith("Bert hat eine ") and anna >= 1 and not sperre_geprueft:
        # A press while Bert plays is answered, not dropped.
        bert_gesehen = True
        vorher = len(ansagen)
        druecken(feld(38))
        # The answer goes to the screen reader; the roll stays in sight.
        warten(lambda: any(a[0] == "Bert ist am Zug. Bitte warten!" for a in ansagen[vorher:]), 5,
               "the answer to a press on Bert's turn")
        pruefen(status.name == s or not status.name.endswith("Bitte warten!"),
                "the status keeps the game's text: " + status.name)
        pruefen(all(a[1] == pyatspi.ROLE_STATUS_BAR for a in ansagen),
                "notifications come from the status bar")
        sperre_geprueft = True
        continue
    if s == "Anna, mit welcher Kuh möchtest du ziehen?" or s.endswith("Mit welcher Kuh möchtest du ziehen?"):
        alle = feldnamen()
        kuehe = [n for n in range(115) if alle[n].endswith("rote Kuh")]
        for kuh in sorted(kuehe, reverse=True):
            druecken(feld(kuh))
            pumpen(0.3)
            if any("nicht ziehen" in t for t in meldungen()):
                continue
            warten(lambda: status.name == "Wohin möchtest du deine Kuh setzen?", 5, "the targets")
            alle = feldnamen()
            ziele = [n for n in range(121) if ": Ziel" in alle[n]]
            pruefen(ziele, "the chosen cow has targets")
            pruefen(alle[kuh].endswith(", gewählt"), "the chosen cow says so: " + alle[kuh])
            pruefen("Gewürfelt: " in status.description and "Gewählte Kuh: Feld %d." % kuh in
                    status.description, "the status tells roll and cow: " + status.description)
            # Over two blinks the targets keep their names, and tell nothing new.
            vorher = len(namensereignisse)
            pumpen(1.2)
            pruefen([feld(n).name for n in ziele] == [alle[n] for n in ziele],
                    "the targets keep their names while they blink")
            gemeldet = [e[1] for e in namensereignisse[vorher:]]
            pruefen(not any(("Feld %d:" % n) in g for n in ziele for g in gemeldet),
                    "a blinking target is announced once: " + repr(gemeldet))
            wahl = [n for n in ziele if "rote Kuh" not in alle[n]]
            if not wahl:
                # Only own cows to hit: the question is answered "Nein", and another cow tried.
                druecken(feld(ziele[0]))
                pumpen(0.5)
                pruefen(any("selbst rausschmeissen" in t for t in meldungen()), "the self-kick question")
                warten(lambda: status.name.endswith("Mit welcher Kuh möchtest du ziehen?"), 5,
                       "the cow choice again")
                continue
            ziel = max(wahl, key=lambda n: ("blaue Kuh" in alle[n], "Kuhfladen" in alle[n], n))
            druecken(feld(ziel))
            anna += 1
            print("Anna:", alle[kuh], "->", alle[ziel], flush=True)
            pumpen(0.8)
            pruefen(not any(": Ziel" in n for n in feldnamen()), "no targets after the choice")
            break
        continue
    if "Kuhfladen" in s or "Kufladen" in s or s.startswith("Setze den"):
        alle = feldnamen()
        frei = [n for n in range(12, 87) if alle[n] == "Feld %d: frei" % n and n % 11 not in (0, 10)]
        druecken(feld(frei[0]))
        pumpen(0.5)
        meldungen()
        continue
    if s == "Nimm einen Fladen weg!!":
        druecken(feld(next(n for n, a in enumerate(feldnamen()) if a.endswith("Kuhfladen"))))
        continue
    if s == "Welche Kuh möchtest du einsperren?":
        druecken(feld(next(n for n, a in enumerate(feldnamen()[:115]) if a.endswith("blaue Kuh"))))
        continue
    pumpen(0.1)

# Each change is told once. The events carry the label, whose name is read when the
# event is handled: two changes in quick succession may both read the later name,
# but a change told twice over would make every other event a repeat.
gesagt = [e[1] for e in namensereignisse if e[2] == status]
doppelt = [gesagt[i] for i in range(1, len(gesagt)) if gesagt[i] == gesagt[i - 1]]
pruefen(len(gesagt) > 10, "the status tells its changes: %d" % len(gesagt))
pruefen(len(doppelt) * 5 < len(gesagt), "status changes told twice: " + repr(doppelt[:5]))
pruefen(bert_gesehen, "Bert played")
pruefen(any(e[1].startswith("Feld ") for e in namensereignisse), "field changes are told")
pruefen(any(a[0].startswith("Anna hat eine ") for a in ansagen), "Anna's roll is announced")
pruefen(any(re.match(r"Bert hat eine \d gewürfelt\. Bert zieht vo[nm] ", a[0]) for a in ansagen),
        "Bert's roll and move are announced together: " + repr([a[0] for a in ansagen][-6:]))

print("leser.py: %d moves of Anna, %d name events, %d faults" %
      (anna, len(namensereignisse), len(fehler)), flush=True)
sys.exit(1 if fehler else 0)
