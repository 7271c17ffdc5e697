#!/usr/bin/python3
"""Works the running program the way a screen reader does, through AT-SPI on
the session bus it is given: by names and press actions. Each argument is one
step, done in order; the first step that cannot be done ends with exit 1.

  drueck NAME          press the showing control named NAME (button, link, radio)
  zeigt TITEL          wait until the dialog TITEL shows
  weg TITEL            wait until the dialog TITEL no longer shows
  gesperrt NAME        wait until no control NAME can be pressed (hidden or unavailable)
  foto TITEL DATEI     wait until the dialog TITEL shows (answering the game's
                       notices with OK meanwhile), then at once take a screenshot
                       of the compositor's output (weston-screenshooter) as DATEI
  bild DATEI           the same screenshot now
"""

import glob
import os
import subprocess
import sys
import time

import pyatspi

FRIST = 15


class Abbruch(Exception):
    pass


def kinder(o):
    try:
        return [k for k in (o.getChildAtIndex(i) for i in range(o.childCount)) if k is not None]
    except Exception:
        return []


def zeigt(o):
    try:
        return o.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def anwendung():
    for a in kinder(pyatspi.Registry.getDesktop(0)):
        if a.name.lower() == "weidefehde":
            return a
    return None


def suchen(o, passt, tiefe):
    if passt(o):
        return o
    if tiefe == 0:
        return None
    for k in kinder(o):
        if not zeigt(k):
            continue
        t = suchen(k, passt, tiefe - 1)
        if t is not None:
            return t
    return None


def warten(bedingung, was, frist=FRIST):
    ende = time.monotonic() + frist
    while time.monotonic() < ende:
        try:
            ergebnis = bedingung()
            if ergebnis:
                return ergebnis
        except Exception:
            pass
        time.sleep(0.02)
    raise Abbruch("timed out waiting for " + was)


def finden(passt):
    app = anwendung()
    return suchen(app, passt, 6) if app is not None else None


def dialog(titel):
    return finden(lambda o: o.getRole() == pyatspi.ROLE_DIALOG and o.name == titel and zeigt(o))


def druecken(name):
    # Waits, too, until the control can be pressed: a press before takes
    # effect in the program a moment later.
    def knopf(o):
        return o.name == name and zeigt(o) and o.getState().contains(
            pyatspi.STATE_ENABLED) and o.getRole() in (
            pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_RADIO_BUTTON,
            pyatspi.ROLE_CHECK_BOX)

    def aktion():
        o = finden(knopf)
        if o is None:
            return None
        a = o.queryAction()
        namen = [a.getName(i).lower() for i in range(a.nActions)]
        # A radio button is toggled rather than pressed.
        for gesucht in ("press", "toggle"):
            if gesucht in namen:
                return a, namen.index(gesucht)
        return None
    a, i = warten(aktion, "a control named " + name + " that can be pressed")
    a.doAction(i)
    # A pressed button shows itself down for 100 ms before it clicks: the next
    # step waits for the click, as a user would.
    time.sleep(0.2)


def meldung_bestaetigen():
    """Answers a notice of the game with its OK, as a player would."""
    app = anwendung()
    for f in kinder(app) if app is not None else []:
        if f.getRole() == pyatspi.ROLE_ALERT and zeigt(f):
            ok = suchen(f, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK", 3)
            if ok is not None:
                ok.queryAction().doAction(0)


def foto(titel, datei):
    def da():
        if dialog(titel):
            return True
        meldung_bestaetigen()
        return False
    warten(da, "the dialog " + titel, 60)
    bild(datei)


def bild(datei):
    # The compositor shows the window with the program's next frame.
    time.sleep(0.3)
    ordner = os.path.dirname(os.path.abspath(datei))
    muster = os.path.join(ordner, "wayland-screenshot*.png")
    vorher = set(glob.glob(muster))
    subprocess.run(["weston-screenshooter"], check=True, timeout=20, cwd=ordner)
    neu = set(glob.glob(muster)) - vorher
    if len(neu) != 1:
        raise Abbruch("weston-screenshooter wrote no picture")
    os.replace(neu.pop(), datei)


def main(args):
    i = 0
    while i < len(args):
        schritt = args[i]
        if schritt == "drueck":
            druecken(args[i + 1])
            i += 2
        elif schritt == "zeigt":
            warten(lambda t=args[i + 1]: dialog(t), "the dialog " + args[i + 1])
            i += 2
        elif schritt == "gesperrt":
            warten(lambda n=args[i + 1]: finden(
                lambda o: o.name == n and zeigt(o) and o.getState().contains(
                    pyatspi.STATE_ENABLED)) is None, "the control " + args[i + 1] + " to go")
            i += 2
        elif schritt == "weg":
            warten(lambda t=args[i + 1]: dialog(t) is None, "the dialog " + args[i + 1] + " to go")
            i += 2
        elif schritt == "foto":
            foto(args[i + 1], args[i + 2])
            i += 3
        elif schritt == "bild":
            bild(args[i + 1])
            i += 2
        else:
            raise Abbruch("unknown step " + schritt)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except (Abbruch, IndexError, subprocess.SubprocessError) as e:
        print("bedienen.py:", e, file=sys.stderr)
        sys.exit(1)
