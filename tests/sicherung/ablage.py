#!/usr/bin/python3
"""The kept game's folder under real faults, read through the AT-SPI tree of the
real program. Run by ablage.sh, which starts the display and the buses, keeps a
game of four computer players in the folder and, for the faults, mounts it.

zwei:          a second program on the same folder neither offers nor discards
               the game the first one plays, and says why.
schreibschutz: the folder is a read-only bind mount: the offer says the game may
               be older; the player is told once that it cannot be kept.
voll:          the folder is a full tmpfs: told once, no stale game left behind,
               kept again once there is room, and told again when it fails anew.
sperre:        whatever stands in the lock file's place (empty, garbled, a folder,
               a dangling link, a link to another host's lock, a FIFO, a link to
               /dev/zero) locks no one out: the start does not hang, the game is
               offered, and a second program is still refused as another window.
fremd:         a state folder that is not the user's own, or that others may
               write in, is not used: nothing offered, nothing made there, and
               the player is told why.
unlesbar:      (run without the power to pass over permissions) a kept file or a
               folder that may not be read is told as such, not as a damaged
               game or as no game."""

import errno
import os
import pwd
import shutil
import stat
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from zugang import Abbruch, druecken, fehler, kinder, pruefen, pumpen, suchen, warten, zeigt  # noqa: E402

fall, programm, ordner, vorlage = sys.argv[1:5]
datei = os.path.join(ordner, "spielstand.json")
protokolle = {}
prozesse = []

ANGEBOT = "Es gibt ein unterbrochenes Spiel."
NICHT_GESICHERT = "Das Spiel kann nicht gesichert werden."


def starten(name, vorsatz=()):
    protokolle[name] = os.path.join(os.environ["HOME"], "programm-%s.log" % name)
    p = subprocess.Popen([*vorsatz, programm], stdout=open(protokolle[name], "w"), stderr=subprocess.STDOUT)
    prozesse.append(p)
    return p


def anwendung_von(p):
    for a in kinder(pyatspi.Registry.getDesktop(0)):
        if a is not None and a.name.lower() == "weidefehde" and a.get_process_id() == p.pid:
            return a
    return None


def boxen(app):
    """The program's open message boxes with their texts."""
    offen = []
    for f in kinder(app):
        if f is not None and f.getRole() == pyatspi.ROLE_ALERT and zeigt(f):
            offen.append((f, "\n".join(k.name for k in kinder(f) if k.getRole() == pyatspi.ROLE_LABEL and k.name)))
    return offen


def box_mit(app, teil, sekunden, was):
    return warten(lambda: next(((f, t) for f, t in boxen(app) if teil in t), None), sekunden, was)


def antworten(box, name):
    knopf = suchen(box, lambda k: k.getRole() == pyatspi.ROLE_PUSH_BUTTON and k.name == name, 3)
    if knopf is None:
        raise Abbruch("no button %s in the box" % name)
    druecken(knopf)
    pumpen(0.5)


def knoten():
    try:
        return os.stat(datei).st_ino
    except FileNotFoundError:
        return None


def versuche(name):
    """How often the program has failed to keep the game so far (its error output)."""
    with open(protokolle[name], encoding="utf-8", errors="replace") as f:
        return f.read().count("cannot keep the running game")


def programm_mit_angebot(name):
    p = starten(name)
    app = warten(lambda: anwendung_von(p), 20, "program %s on the AT-SPI bus" % name)
    box, text = box_mit(app, ANGEBOT, 20, "the offer of the kept game in program %s" % name)
    return p, app, box, text


def fuellen(bis=None):
    """Fills the folder's file system; with `bis`, goes on eating freed room until it holds."""
    fd = os.open(os.path.join(ordner, "fueller"), os.O_WRONLY | os.O_CREAT | os.O_APPEND, 0o600)
    ende = time.monotonic() + 30
    try:
        while True:
            try:
                os.write(fd, b"\0" * 4096)
            except OSError as e:
                if e.errno != errno.ENOSPC:
                    raise
                if bis is None:
                    return
                ergebnis = bis()
                if ergebnis:
                    return ergebnis
                if time.monotonic() > ende:
                    raise Abbruch("timed out while the disk was full")
                pumpen(0.05)
    finally:
        os.close(fd)


def beenden(*ps):
    for p in ps:
        p.kill()
        p.wait()


def boxen_beantworten(app):
    """Waits for the program's boxes and answers them as the player would (a
    question "Nein", a notice OK); returns their texts."""
    warten(lambda: boxen(app), 20, "a box of the program")
    pumpen(1.0)
    texte = []
    for box, text in boxen(app):
        texte.append(text)
        antworten(box, "Nein" if ANGEBOT in text else "OK")
    return texte


def zwei():
    a, app_a, frage, _ = programm_mit_angebot("a")
    vorher = knoten()
    antworten(frage, "Ja")
    warten(lambda: knoten() not in (vorher, None), 10, "the first program to keep the resumed game")

    b = starten("b")
    app_b = warten(lambda: anwendung_von(b), 20, "the second program on the AT-SPI bus")
    # As the player in the report: a question is answered "Nein" (it would delete the game).
    texte = boxen_beantworten(app_b)
    pruefen(not any(ANGEBOT in t for t in texte), "the second program offered the game open in the first: %r" % texte)
    pruefen(any("schon in einem anderen Fenster geöffnet" in t for t in texte),
            "the second program says why it offers nothing: %r" % texte)
    pruefen(knoten() is not None, "the game open in the first program is still kept")
    vorher = knoten()
    warten(lambda: knoten() not in (vorher, None), 20, "the first program to keep its game on")
    pumpen(1.0)
    pruefen(not boxen(app_b), "the second program tells it once: %r" % [t for _, t in boxen(app_b)])

    # Once the first has gone (killed, its lock left behind), the next start offers its game.
    a.kill()
    a.wait()
    b.kill()
    b.wait()
    c, app_c, frage, text = programm_mit_angebot("c")
    pruefen(text.startswith(ANGEBOT), "the game of a program that has gone is offered: " + text)
    c.kill()


def schreibschutz():
    inhalt = open(datei, "rb").read()
    a, app, frage, text = programm_mit_angebot("a")
    pruefen("vielleicht nicht der letzte Stand" in text and "schreibgeschützt" in text,
            "the offer says the game may be older, and why: " + text)
    antworten(frage, "Ja")
    box, text = box_mit(app, NICHT_GESICHERT, 20, "the notice that the game cannot be kept")
    pruefen(datei in text and "schreibgeschützt" in text, "the notice says where and why: " + text)
    antworten(box, "OK")
    # The computers play on; keeping is tried at every settled point, and told no more.
    warten(lambda: versuche("a") >= 3, 30, "more attempts to keep the game")
    pumpen(1.0)
    pruefen(not boxen(app), "told once: %r" % [t for _, t in boxen(app)])
    pruefen(open(datei, "rb").read() == inhalt, "the read-only file is untouched")
    a.kill()


def voll():
    # A second name holds the kept file's room: removing the game frees none, and
    # the disk stays full while the program goes on trying.
    os.link(datei, os.path.join(ordner, "zweitname"))
    fuellen()
    a, app, frage, text = programm_mit_angebot("a")
    pruefen("vielleicht nicht der letzte Stand" in text and "Speicherplatz ist voll" in text,
            "the offer says the game may be older, and why: " + text)
    antworten(frage, "Ja")
    box, text = box_mit(app, NICHT_GESICHERT, 20, "the notice that the game cannot be kept")
    pruefen(datei in text and "Speicherplatz ist voll" in text, "the notice says where and why: " + text)
    pruefen(not os.path.exists(datei), "no older game is left to be offered as the last one")
    antworten(box, "OK")
    warten(lambda: versuche("a") >= 3, 30, "more attempts to keep the game")
    pumpen(1.0)
    pruefen(not boxen(app), "told once: %r" % [t for _, t in boxen(app)])

    # Room again: the game is kept at the next settled point, without a word.
    os.remove(os.path.join(ordner, "fueller"))
    warten(lambda: os.path.exists(datei), 20, "the game to be kept again")
    pruefen(not boxen(app), "no notice while it works: %r" % [t for _, t in boxen(app)])
    # Full again: after it worked in between, the player is told anew.
    box, text = fuellen(lambda: next(((f, t) for f, t in boxen(app) if NICHT_GESICHERT in t), None))
    pruefen("Speicherplatz ist voll" in text, "the second notice says why: " + text)
    pruefen(not os.path.exists(datei), "again no older game is left behind")
    a.kill()


SPERRE = os.path.join(ordner, "weidefehde.lock")
ANDERER_RECHNER = os.path.join(os.environ["HOME"], "anderer-rechner.lock")


def pflanzen(art):
    if os.path.isdir(SPERRE) and not os.path.islink(SPERRE):
        os.rmdir(SPERRE)
    elif os.path.lexists(SPERRE):
        os.remove(SPERRE)
    if art == "leer":
        open(SPERRE, "wb").close()
    elif art == "wirr":
        open(SPERRE, "wb").write(b"\x00\xff\xfe wirr\n-1\n\n\n\x07")
    elif art == "ordner":
        os.mkdir(SPERRE)
    elif art == "haengend":
        os.symlink(os.path.join(ordner, "gibt-es-nicht", "weidefehde.lock"), SPERRE)
    elif art == "anderer-rechner":
        os.symlink(ANDERER_RECHNER, SPERRE)
    elif art == "fifo":
        os.mkfifo(SPERRE, 0o600)
    elif art == "null":
        os.symlink("/dev/zero", SPERRE)


def sperre():
    # The lock of a program on another host, as it would be seen through a shared home.
    fremde = b"4242\nweidefehde\nanderer-rechner\n"
    open(ANDERER_RECHNER, "wb").write(fremde)
    for art in ("leer", "wirr", "ordner", "haengend", "anderer-rechner", "fifo", "null"):
        shutil.copy(vorlage, datei)
        pflanzen(art)
        a = starten("%s-a" % art)
        try:
            app_a = warten(lambda: anwendung_von(a), 20, "the program on the AT-SPI bus")
            frage, text = box_mit(app_a, ANGEBOT, 20, "the offer of the kept game")
        except Abbruch as e:
            pruefen(False, "%s: %s" % (art, e))
            beenden(a)
            continue
        vorher = knoten()
        antworten(frage, "Ja")
        warten(lambda: knoten() not in (vorher, None), 10, "%s: the resumed game to be kept" % art)

        b = starten("%s-b" % art)
        app_b = warten(lambda: anwendung_von(b), 20, "the second program on the AT-SPI bus")
        texte = boxen_beantworten(app_b)
        pruefen(not any(ANGEBOT in t for t in texte) and
                any("schon in einem anderen Fenster geöffnet" in t for t in texte),
                "%s: the second program is refused as another window: %r" % (art, texte))
        beenden(a, b)
    pruefen(open(ANDERER_RECHNER, "rb").read() == fremde, "the other host's lock is untouched")
    pruefen(stat.S_ISCHR(os.stat("/dev/zero").st_mode), "/dev/zero is still there")


def fremd():
    anderer = pwd.getpwnam("nobody")
    zustand = os.path.dirname(ordner)
    os.rmdir(ordner)
    for art, grund in (("anderer-benutzer", "gehört einem anderen Benutzer"),
                       ("fuer-alle", "Andere Benutzer dürfen in den Ordner schreiben")):
        ziel = os.path.join(zustand, art)
        os.mkdir(ziel)
        shutil.copy(vorlage, os.path.join(ziel, "spielstand.json"))
        if art == "anderer-benutzer":
            for pfad in (ziel, os.path.join(ziel, "spielstand.json")):
                os.chown(pfad, anderer.pw_uid, anderer.pw_gid)
        os.chmod(ziel, 0o777)
        if os.path.lexists(ordner):
            os.remove(ordner)
        os.symlink(ziel, ordner)
        vorher = sorted(os.listdir(ziel))
        a = starten(art)
        app = warten(lambda: anwendung_von(a), 20, "the program on the AT-SPI bus")
        texte = boxen_beantworten(app)
        pruefen(not any(ANGEBOT in t for t in texte), "%s: the game planted there is offered: %r" % (art, texte))
        pruefen(len(texte) == 1 and "wird nicht benutzt" in texte[0] and grund in texte[0] and ordner in texte[0],
                "%s: the player is told once where and why: %r" % (art, texte))
        pumpen(1.0)
        pruefen(not boxen(app), "%s: told once: %r" % (art, [t for _, t in boxen(app)]))
        pruefen(sorted(os.listdir(ziel)) == vorher, "%s: something was made there: %r" % (art, os.listdir(ziel)))
        beenden(a)


def unlesbar():
    # Root passes over permissions; without that power the program meets them as a user does.
    ohne = ("setpriv", "--bounding-set=-dac_override,-dac_read_search") if os.geteuid() == 0 else ()
    for art, grund in (("datei", "Das unterbrochene Spiel lässt sich nicht lesen"),
                       ("ordner", "Ob es ein unterbrochenes Spiel gibt, lässt sich nicht feststellen")):
        shutil.copy(vorlage, datei)
        if os.path.exists(datei + ".defekt"):
            os.remove(datei + ".defekt")
        os.chmod(datei if art == "datei" else ordner, 0)
        a = starten(art, ohne)
        app = warten(lambda: anwendung_von(a), 20, "the program on the AT-SPI bus")
        texte = boxen_beantworten(app)
        os.chmod(ordner, 0o700)
        pruefen(len(texte) == 1 and grund in texte[0] and "Die Berechtigung fehlt." in texte[0],
                "%s: told that it may not be read, and nothing else: %r" % (art, texte))
        if art == "datei":
            pruefen(open(datei + ".defekt", "rb").read() == open(vorlage, "rb").read(),
                    "the file is set aside as it was")
        beenden(a)


try:
    {"zwei": zwei, "schreibschutz": schreibschutz, "voll": voll, "sperre": sperre, "fremd": fremd,
     "unlesbar": unlesbar}[fall]()
except Abbruch as e:
    pruefen(False, str(e))
finally:
    for p in prozesse:
        if p.poll() is None:
            p.kill()
            p.wait()

print("ablage.py %s: %d faults" % (fall, len(fehler)), flush=True)
sys.exit(1 if fehler else 0)
