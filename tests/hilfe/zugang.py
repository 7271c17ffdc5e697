"""The walks through the program's AT-SPI tree that the tests share: finding the
program, its objects by role and name, waiting while the bus's events are
handled, and pressing by action name, as a screen reader does."""

import time

import pyatspi
from gi.repository import GLib

FRIST = 15


class Abbruch(Exception):
    pass


def kinder(o):
    """The children of o (an entry may be None); none when o has gone."""
    try:
        return [o.getChildAtIndex(i) for i in range(o.childCount)]
    except Exception:
        return []


def zeigt(o):
    try:
        return o is not None and o.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def pumpen(sekunden):
    """Handles the bus's events for a while."""
    ende = time.monotonic() + sekunden
    kontext = GLib.MainContext.default()
    while True:
        while kontext.pending():
            kontext.iteration(False)
        if time.monotonic() >= ende:
            return
        time.sleep(0.02)


def warten(bedingung, sekunden=FRIST, was="a condition"):
    """The first true result of bedingung() (errors count as false), handling
    the bus's events meanwhile; Abbruch after `sekunden`."""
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


def anwendung():
    """The program on the accessibility bus, or None."""
    for a in kinder(pyatspi.Registry.getDesktop(0)):
        if a is not None and a.name.lower() == "weidefehde":
            return a
    return None


def suchen(o, passt, tiefe=4, nur_sichtbare=False):
    """The first object from o down `tiefe` levels for which passt() holds;
    with nur_sichtbare, hidden subtrees are skipped."""
    if o is None:
        return None
    if passt(o):
        return o
    if tiefe == 0:
        return None
    for k in kinder(o):
        if k is None or (nur_sichtbare and not zeigt(k)):
            continue
        t = suchen(k, passt, tiefe - 1, nur_sichtbare)
        if t is not None:
            return t
    return None


def finden(passt, tiefe=6):
    """The first showing object of the program for which passt() holds."""
    return suchen(anwendung(), passt, tiefe, nur_sichtbare=True)


def dialog(titel):
    return finden(lambda o: o.getRole() == pyatspi.ROLE_DIALOG and o.name == titel and zeigt(o))


def aktion_von(o, aktionen=("press",)):
    """(action interface, index) of the first of the named actions o offers, or
    None (Qt names a radio button's action "toggle")."""
    a = o.queryAction()
    namen = [a.getName(i).lower() for i in range(a.nActions)]
    for gesucht in aktionen:
        if gesucht in namen:
            return a, namen.index(gesucht)
    return None


def druecken(o, aktionen=("press",)):
    """Does the first of the named actions o offers."""
    gefunden = aktion_von(o, aktionen)
    if gefunden is None:
        a = o.queryAction()
        raise Abbruch("no %s action on %s (it offers %r)" % (
            "/".join(aktionen), o.name, [a.getName(i) for i in range(a.nActions)]))
    a, i = gefunden
    a.doAction(i)


KNOPFROLLEN = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK, pyatspi.ROLE_RADIO_BUTTON,
               pyatspi.ROLE_CHECK_BOX)


def druecken_nach_name(name, frist=FRIST):
    """Waits until a showing, enabled control named `name` can be pressed (a
    press before takes effect in the program a moment later), then presses it."""
    def knopf(o):
        return o.name == name and zeigt(o) and o.getState().contains(
            pyatspi.STATE_ENABLED) and o.getRole() in KNOPFROLLEN

    def aktion():
        o = finden(knopf)
        return aktion_von(o, ("press", "toggle")) if o is not None else None
    a, i = warten(aktion, frist, "a control named " + name + " that can be pressed")
    a.doAction(i)


def meldung_bestaetigen():
    """Answers an open notice of the game with its OK, as a player would."""
    for f in kinder(anwendung()) if anwendung() is not None else []:
        if f is not None and f.getRole() == pyatspi.ROLE_ALERT and zeigt(f):
            ok = suchen(f, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK", 3)
            if ok is not None:
                druecken(ok)


# What a test found wrong, gathered so that one run reports every fault.
fehler = []


def pruefen(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text, flush=True)
