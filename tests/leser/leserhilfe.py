"""What the tests that read the program through AT-SPI share: waiting while the
bus's events are handled, finding objects by role and name, pressing them."""

import time

import pyatspi
from gi.repository import GLib

fehler = []


class Abbruch(Exception):
    pass


def pruefen(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text, flush=True)


def pumpen(sekunden):
    ende = time.monotonic() + sekunden
    kontext = GLib.MainContext.default()
    while True:
        while kontext.pending():
            kontext.iteration(False)
        if time.monotonic() >= ende:
            return
        time.sleep(0.02)


def warten(bedingung, sekunden, was):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        try:
            ergebnis = bedingung()
            if ergebnis:
                return ergebnis
        except Exception:
            pass
        pumpen(0.05)
    raise Abbruch("timed out waiting for " + was)


def kinder(o):
    return [o.getChildAtIndex(i) for i in range(o.childCount)]


def zeigt(o):
    return o.getState().contains(pyatspi.STATE_SHOWING)


def suchen(o, passt, tiefe=4):
    if passt(o):
        return o
    if tiefe == 0:
        return None
    for k in kinder(o):
        if k is None:
            continue
        t = suchen(k, passt, tiefe - 1)
        if t is not None:
            return t
    return None


def druecken(o, aktionen=("press",)):
    """Does the first of the named actions the object offers (Qt names a radio
    button's action "toggle")."""
    aktion = o.queryAction()
    namen = [aktion.getName(i).lower() for i in range(aktion.nActions)]
    for gesucht in aktionen:
        if gesucht in namen:
            aktion.doAction(namen.index(gesucht))
            return
    raise Abbruch("no %s action on %s (it offers %r)" % ("/".join(aktionen), o.name, namen))


def anwendung():
    desktop = pyatspi.Registry.getDesktop(0)
    for a in kinder(desktop):
        if a is not None and a.name.lower() == "weidefehde":
            return a
    return None
