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
  tippe NAME TEXT      give the showing text field NAME the focus and put TEXT in
                       at its end, as a screen reader's text entry does
  text NAME TEXT       wait until the showing text field NAME holds TEXT
"""

import glob
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from zugang import Abbruch, dialog, druecken_nach_name, finden, meldung_bestaetigen, warten, zeigt  # noqa: E402


def druecken(name):
    druecken_nach_name(name)
    # A pressed button shows itself down for 100 ms before it clicks: the next
    # step waits for the click, as a user would.
    time.sleep(0.2)


def foto(titel, datei):
    def da():
        if dialog(titel):
            return True
        meldung_bestaetigen()
        return False
    warten(da, 60, "the dialog " + titel)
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


TEXTROLLEN = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)


def feld(name):
    return warten(lambda: finden(lambda o: o.name == name and zeigt(o) and o.getRole() in TEXTROLLEN),
                  was="a text field named " + name)


def inhalt(o):
    t = o.queryText()
    return t.getText(0, t.characterCount)


def tippen(name, text):
    o = feld(name)
    # Without a seat the compositor activates no window: the field takes the
    # keyboard inside it, but says it is focused only in an active one.
    o.queryComponent().grabFocus()
    o.queryEditableText().insertText(o.queryText().characterCount, text, len(text))


def main(args):
    i = 0
    while i < len(args):
        schritt = args[i]
        if schritt == "drueck":
            druecken(args[i + 1])
            i += 2
        elif schritt == "zeigt":
            warten(lambda t=args[i + 1]: dialog(t), was="the dialog " + args[i + 1])
            i += 2
        elif schritt == "gesperrt":
            warten(lambda n=args[i + 1]: finden(
                lambda o: o.name == n and zeigt(o) and o.getState().contains(
                    pyatspi.STATE_ENABLED)) is None, was="the control " + args[i + 1] + " to go")
            i += 2
        elif schritt == "weg":
            warten(lambda t=args[i + 1]: dialog(t) is None, was="the dialog " + args[i + 1] + " to go")
            i += 2
        elif schritt == "foto":
            foto(args[i + 1], args[i + 2])
            i += 3
        elif schritt == "tippe":
            tippen(args[i + 1], args[i + 2])
            i += 3
        elif schritt == "text":
            o = feld(args[i + 1])
            warten(lambda: inhalt(o) == args[i + 2], was=args[i + 1] + " to hold " + args[i + 2])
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
