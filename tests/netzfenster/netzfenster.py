#!/usr/bin/python3
"""Two people at two desktops play one game: Anna hosts it at her program,
Bert takes part from his. Each program runs on a display of its own with its
own home, configuration, state and account on a private Prosody, trusting the
server through the test authority (SSL_CERT_FILE). Both are read and driven
through one private AT-SPI bus, told apart by their process ids, as a screen
reader would: by names, roles, states and press actions; the password is typed
with xdotool on the program's display.

    netzfenster.py PROGRAM FOLDER [PICTURES]

Run by netzfenster.sh, which starts the first display, openbox and the buses
and gives the folder to work in. PICTURES: where the screenshots go (the
folder when not given). Each step is reported as it begins; a check that
fails is reported and the test goes on where it can, a step that cannot be
done ends it. Exit 0 passed, 1 failed, 77 skipped (a component could not
start, outside CI)."""

import os
import re
import subprocess
import sys
import time

import pyatspi

hier = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(hier, "..", "hilfe"))
from anzeige import Anzeige, KeineAnzeige  # noqa: E402
from prosody import KeinServer, Prosody  # noqa: E402
from zugang import (Abbruch, aktion_von, druecken, fehler, kinder, pruefen, pumpen,  # noqa: E402
                    suchen, warten, zeigt)

programm, ordner = sys.argv[1], sys.argv[2]
bilder = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else ordner

FRAGE = "Anna lädt dich zu einem Spiel Weidefehde ein. Mitspielen?"
SETUP = "Spielername / Spielerfarbe"
MITSPIELER = "Mitspieler im Netz"
# Turns of the game before the server restarts, and after it.
ZUEGE_VORHER = 4
ZUEGE_NACHHER = 4


def fehlt(grund):
    if os.environ.get("CI") == "true":
        print(f"netzfenster.py: {grund}; under CI this test must run", flush=True)
        sys.exit(1)
    print(f"netzfenster.py: skipped: {grund}", flush=True)
    sys.exit(77)


def schritt(text):
    print(f"SCHRITT {text}", flush=True)


# The bus carries the connection mark's name ("Verbindung") and description,
# not the text it shows: its descriptions by the text they go with.
MARKEN = (("Verbunden als ", "Netz: verbunden"), ("Die Verbindung ist unterbrochen", "Netz: unterbrochen"),
          ("Verbindet ", "Netz: verbindet …"), ("Nicht verbunden", "Netz: aus"))


def marke_aus(beschreibung):
    if beschreibung.startswith("Netz:"):
        return beschreibung
    return next((m for anfang, m in MARKEN if beschreibung.startswith(anfang)), beschreibung)


class Platz:
    """One player's desktop: the program on its display, with its home,
    configuration and state folders and its account."""

    def __init__(self, name, anzeige, server, passwort):
        self.name = name
        self.anzeige = anzeige
        self.passwort = passwort
        self.jid = f"{name.lower()}@{server.domain}"
        heim = os.path.join(ordner, name.lower())
        self.heim = heim
        umgebung = dict(os.environ, DISPLAY=anzeige, QT_QPA_PLATFORM="xcb", HOME=heim,
                        XDG_CONFIG_HOME=os.path.join(heim, "config"),
                        XDG_STATE_HOME=os.path.join(heim, "state"),
                        XDG_DATA_HOME=os.path.join(heim, "daten"),
                        XDG_CACHE_HOME=os.path.join(heim, "cache"),
                        SSL_CERT_FILE=server.ca, LANG="C.UTF-8")
        for v in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "WAYLAND_DISPLAY"):
            umgebung.pop(v, None)
        self.umgebung = umgebung
        konto = os.path.join(umgebung["XDG_CONFIG_HOME"], "weidefehde")
        os.makedirs(konto, exist_ok=True)
        for o in ("state", "daten", "cache"):
            os.makedirs(os.path.join(heim, o), exist_ok=True)
        with open(os.path.join(konto, "konto.conf"), "w") as f:
            f.write(f"[General]\nadresse={self.jid}\nserver=127.0.0.1\nport={server.port}\n")
        self.log = os.path.join(heim, "programm.log")
        self.starten()

    def starten(self):
        self.p = subprocess.Popen([programm], env=self.umgebung, stdout=open(self.log, "a"),
                                  stderr=subprocess.STDOUT)
        self._app = None
        self._brett = None

    # ---- the program on the bus ----------------------------------------------

    def app(self):
        if self._app is not None and self._app.name:
            return self._app
        self._app = None
        for a in kinder(pyatspi.Registry.getDesktop(0)):
            try:
                if a is not None and a.name.lower() == "weidefehde" and \
                        a.get_process_id() == self.p.pid:
                    self._app = a
            except Exception:
                pass
        if self.p.poll() is not None:
            raise Abbruch(f"{self.name}'s program ended (exit {self.p.poll()}):\n{self.ausgabe()}")
        return self._app

    def brett(self):
        if self._brett is None:
            self._brett = warten(lambda: next((f for f in kinder(self.app())
                                               if f.childCount > 121 and zeigt(f)), None),
                                 30, f"{self.name}'s board window")
        return self._brett

    def fenster(self, name):
        """The program's showing top-level window (or a window inside the board) of that name."""
        for f in kinder(self.app()) + kinder(self.brett()):
            if f is not None and f.name == name and zeigt(f) and f.getRole() in (
                    pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_PANEL,
                    pyatspi.ROLE_ALERT):
                return f
        return None

    def knopf(self, name, o=None, tiefe=1):
        return suchen(o or self.brett(), lambda k: k.name == name and k.getRole() in (
            pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_CHECK_BOX), tiefe)

    def kann(self, knopf):
        try:
            return knopf is not None and zeigt(knopf) and knopf.getState().contains(pyatspi.STATE_ENABLED)
        except Exception:
            return False

    def druecke(self, name, o=None, tiefe=1, frist=15):
        k = warten(lambda: (lambda k: k if self.kann(k) else None)(self.knopf(name, o, tiefe)), frist,
                   f"{self.name}: a control {name} that can be pressed")
        a, i = aktion_von(k, ("press", "toggle"))
        a.doAction(i)
        pumpen(0.2)

    def beschriftung(self, beschreibung):
        return next((k.name for k in kinder(self.brett()) if k.description == beschreibung), None)

    def status(self):
        return next((k.name for k in kinder(self.brett()) if k.getRole() == pyatspi.ROLE_STATUS_BAR), "")

    def spielstatus(self):
        """The game's status but for where the player at turn plays."""
        return ohne_wo(self.status())

    def am_zug(self):
        return self.beschriftung("Spieler am Zug") or ""

    def feld(self, n):
        return self.brett().getChildAtIndex(n)

    def felder(self):
        return [self.feld(n).name for n in range(121)]

    def wuerfel(self):
        return self.brett().getChildAtIndex(121).name

    def bild(self):
        """What the player sees of the game: every field, the die, the names,
        the start rolls and who plays."""
        namen = [self.beschriftung(f"Name von Spieler {i}") for i in range(1, 5)]
        wuerfe = [self.beschriftung(f"Startwurf von Spieler {i}") for i in range(1, 5)]
        return {"felder": self.felder(), "wuerfel": self.wuerfel(), "spieler": namen,
                "startwuerfe": wuerfe, "am zug": self.am_zug()}

    def marke(self):
        """What the connection mark shows: its text when the bus carries it,
        else the state its description tells."""
        k = self.knopf("Verbindung")
        if k is None or not zeigt(k):
            return None
        return marke_aus(k.description)

    def boxen(self):
        """The open message boxes: (box, text)."""
        offen = []
        for f in kinder(self.app()):
            if f is not None and f.getRole() == pyatspi.ROLE_ALERT and zeigt(f):
                offen.append((f, "\n".join(k.name for k in kinder(f)
                                           if k.getRole() == pyatspi.ROLE_LABEL and k.name)))
        return offen

    def antworten(self, box, name):
        k = next((k for k in alle_knoepfe(box) if k.name == name), None)
        if k is None:
            raise Abbruch(f"{self.name}: no button {name} in the box")
        druecken(k)
        pumpen(0.3)

    def tippen(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], env=self.umgebung, check=True, timeout=30)

    def foto(self, datei):
        # The next frame is painted before the picture is taken.
        pumpen(0.5)
        subprocess.run(["import", "-window", "root", datei], env=self.umgebung, check=True, timeout=30)
        print(f"netzfenster.py: screenshot {datei}", flush=True)

    def ausgabe(self):
        try:
            with open(self.log, errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def beenden(self):
        if self.p.poll() is None:
            self.p.terminate()
            try:
                self.p.wait(10)
            except subprocess.TimeoutExpired:
                self.p.kill()
                self.p.wait()


# ---- steps ------------------------------------------------------------------


def tempo(m):
    """The fastest pace, through the board's speed window."""
    m.druecke("Speed")
    fenster = warten(lambda: m.fenster("Speed"), 10, f"{m.name}'s speed window")
    m.druecke("Turbo Rinderwut", fenster, 3)
    m.druecke("OK", fenster, 3)
    warten(lambda: m.fenster("Speed") is None, 10, f"{m.name}'s speed window to close")


def passwort_dialog(m):
    """The open password question: (window, field)."""
    for f in kinder(m.app()):
        if f is None or not zeigt(f):
            continue
        feld = suchen(f, lambda o: o.getRole() == pyatspi.ROLE_PASSWORD_TEXT and zeigt(o), 4)
        if feld is not None:
            return f, feld
    return None


def passwort_geben(m, dialog, feld):
    frage = f"Passwort für {m.jid}:"
    texte = zeilen_von(dialog)
    pruefen(frage in texte, f"{m.name}: the password dialog asks {frage!r}: {texte}")
    pruefen(feld.name == "Passwort", f"{m.name}: the password field is named {feld.name!r}")
    feld.queryComponent().grabFocus()
    warten(lambda: feld.getState().contains(pyatspi.STATE_FOCUSED), 10,
           f"{m.name}: the password field's focus")
    m.tippen(m.passwort)
    warten(lambda: feld.queryText().characterCount == len(m.passwort), 10,
           f"{m.name}: the typed password in the field")
    knoepfe = sorted(k.name for k in alle_knoepfe(dialog))
    pruefen("OK" in knoepfe and "Abbrechen" in knoepfe, f"{m.name}: the password dialog's buttons: {knoepfe}")
    m.druecke("OK", dialog, 4)
    warten(lambda: passwort_dialog(m) is None, 10, f"{m.name}: the password dialog to close")


def alle_knoepfe(o, tiefe=4):
    gefunden = []

    def sammeln(o, tiefe):
        for k in kinder(o):
            if k is None:
                continue
            if k.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                gefunden.append(k)
            elif tiefe:
                sammeln(k, tiefe - 1)
    sammeln(o, tiefe)
    return gefunden


def verbinden(m, falsch=None, abbrechen=False):
    """Connects through the mark and the password dialog; `abbrechen` first
    cancels the dialog once, `falsch` first types that wrong password."""
    marke = warten(lambda: m.marke(), 10, f"{m.name}: the connection mark")
    pruefen(marke == "Netz: aus", f"{m.name}: before connecting the mark says: {marke}")
    if abbrechen:
        m.druecke("Verbindung")
        dialog, _ = warten(lambda: passwort_dialog(m), 10, f"{m.name}: the password dialog")
        m.druecke("Abbrechen", dialog, 4)
        warten(lambda: passwort_dialog(m) is None, 10, f"{m.name}: the cancelled dialog to close")
        pumpen(1.0)
        pruefen(m.marke() == "Netz: aus", f"{m.name}: after cancelling the mark says: {m.marke()}")
    if falsch:
        richtig, m.passwort = m.passwort, falsch
        m.druecke("Verbindung")
        passwort_geben(m, *warten(lambda: passwort_dialog(m), 10, f"{m.name}: the password dialog"))
        m.passwort = richtig
        k = warten(lambda: (lambda k: k if "Passwort stimmt nicht" in k.description else None)(
            m.knopf("Verbindung")), 30, f"{m.name}: the refused password told at the mark "
                                        f"(it says {m.knopf('Verbindung').description!r})")
        print(f"netzfenster.py: {m.name}'s mark after a wrong password: {k.description!r}", flush=True)
        pruefen(m.marke() == "Netz: aus", f"{m.name}: after a wrong password the mark says: {m.marke()}")
    m.druecke("Verbindung")
    try:
        dialog, feld = warten(lambda: passwort_dialog(m), 10, f"{m.name}: the password dialog")
    except Abbruch:
        if not falsch:
            raise
        pruefen(False, f"{m.name}: after a refused password, pressing the mark connects with it again "
                       "without asking: the password cannot be corrected")
        # The rest of the test goes on with a fresh start of the program.
        m.beenden()
        m.starten()
        warten(lambda: m.marke(), 30, f"{m.name}: the connection mark after a new start")
        m.druecke("Verbindung")
        dialog, feld = warten(lambda: passwort_dialog(m), 10, f"{m.name}: the password dialog")
    passwort_geben(m, dialog, feld)
    warten(lambda: m.marke() == "Netz: verbunden", 30,
           f"{m.name}: the mark to say connected (it says {m.marke()})")


def im_setup(setup, rolle, name):
    return suchen(setup, lambda o: o.getRole() == rolle and o.name == name, 3)


def mitspieler_eintragen(m, setup, name, farbe, typ, knopfname):
    """One row of the setup: type, name (or address), colour, then the button."""
    radio = warten(lambda: im_setup(setup, pyatspi.ROLE_RADIO_BUTTON, typ), 10, f"the radio {typ}")
    druecken(radio, ("toggle", "press"))
    warten(lambda: radio.getState().contains(pyatspi.STATE_CHECKED), 5, f"{typ} to be checked")
    feldname = "Adresse im Netz" if typ == "im Netz" else "Name des Spielers"
    feld = warten(lambda: im_setup(setup, pyatspi.ROLE_TEXT, feldname), 10, f"the field {feldname}")
    feld.queryEditableText().setTextContents(name)
    warten(lambda: feld.queryText().getText(0, -1) == name, 5, f"{name} in the field {feldname}")
    kuh = im_setup(setup, pyatspi.ROLE_RADIO_BUTTON, "Kuh " + farbe)
    druecken(kuh, ("toggle", "press"))
    warten(lambda: kuh.getState().contains(pyatspi.STATE_CHECKED), 5, f"the cow {farbe} to be chosen")
    m.druecke(knopfname, setup, 3)


def zeilen_von(fenster):
    """The texts a window shows (labels, and what its list holds)."""
    texte = []

    def sammeln(o, tiefe):
        for k in kinder(o):
            if k is None:
                continue
            if k.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL,
                               pyatspi.ROLE_STATIC) and k.name:
                texte.append(k.name)
            if tiefe:
                sammeln(k, tiefe - 1)
    sammeln(fenster, 4)
    return texte


def gleich_sehen(anna, bert, was):
    """Both boards show the same game: fields, die, names, start rolls and who
    plays; the status may differ only where it names who plays where."""
    def vergleich():
        a, b = anna.bild(), bert.bild()
        return a == b, a, b
    try:
        return warten(lambda: vergleich()[0] and vergleich(), 15, "the same board on both desktops")
    except Abbruch:
        ok, a, b = vergleich()
        unterschiede = {k: (a[k], b[k]) for k in a if a[k] != b[k]}
        if "felder" in unterschiede:
            unterschiede["felder"] = [(n, x, y) for n, (x, y) in enumerate(zip(a["felder"], b["felder"]))
                                      if x != y]
        offen = {m.name: [t for _, t in m.boxen()] for m in (anna, bert)}
        pruefen(False, f"{was}: the boards differ: {unterschiede}; open boxes: {offen}")
        return None


# The status's last sentence that says where the player at turn plays (the
# label's second line; the bus gives its lines joined by a blank).
WO = re.compile(r"(?:^|\s+)(\S+ spielt an (?:diesem|einem anderen) Computer\.)$")


def ohne_wo(status):
    return WO.sub("", status)


def wo(status):
    t = WO.search(status)
    return t.group(1) if t else None


def status_vergleichen(anna, bert, spieler, was):
    """Both statuses say the same but for where the player at turn plays,
    which each says of its own desktop."""
    try:
        warten(lambda: ohne_wo(anna.status()) == ohne_wo(bert.status()), 10, "the same status")
    except Abbruch:
        pass
    sa, sb = anna.status(), bert.status()
    pruefen(ohne_wo(sa) == ohne_wo(sb), f"{was}: the statuses differ: {sa!r} / {sb!r}")
    for m, ort in ((anna, "diesem" if spieler == "Anna" else "einem anderen"),
                   (bert, "diesem" if spieler == "Bert" else "einem anderen")):
        erwartet = f"{spieler} spielt an {ort} Computer."
        pruefen(wo(m.status()) == erwartet, f"{was}: {m.name}'s status does not say {erwartet!r}: "
                                            f"{m.status()!r}")


def wuerfeln_abgewiesen(wartend, spieler, was):
    """"Würfeln" at the desktop whose player waits does not roll: the die and
    the board stay, the player at turn can still roll, and the waiting one is
    told where the player at turn plays."""
    knopf = wartend.knopf("Würfeln")
    if not wartend.kann(knopf):
        return
    vorher = wartend.bild()
    druecken(knopf)
    erwartet = f"{spieler} spielt an einem anderen Computer."
    try:
        warten(lambda: wartend.status() == erwartet, 5, "the answer")
    except Abbruch:
        pruefen(False, f"{was}: {wartend.name} pressed Würfeln and was not told {erwartet!r}: "
                       f"{wartend.status()!r}")
    pumpen(1.0)
    pruefen(wartend.bild() == vorher, f"{was}: Würfeln at {wartend.name}'s changed the board")
    spielend = ANDERE[wartend.name]
    pruefen(spielend.kann(spielend.knopf("Würfeln")),
            f"{was}: Würfeln at {wartend.name}'s took {spieler}'s roll")


def boxen_beantworten(maschinen, aktiv):
    """Answers the notices on every desktop; a question only on the desktop
    whose player is asked, with "Nein" (own cow kicked out: another move)."""
    texte = []
    for m in maschinen:
        for box, text in m.boxen():
            if FRAGE in text:
                continue
            texte.append((m.name, text))
            knoepfe = [k.name for k in alle_knoepfe(box)]
            if "OK" in knoepfe or "Ok" in knoepfe:
                m.antworten(box, "OK" if "OK" in knoepfe else "Ok")
            elif "Nein" in knoepfe and m is aktiv:
                m.antworten(box, "Nein")
    return texte


def karte_schliessen(m):
    karte = m.fenster("Ereignisfeld")
    if karte is not None:
        ok = suchen(karte, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK", 3)
        if ok is not None and m.kann(ok):
            druecken(ok)
            pumpen(0.3)
            return True
    return False


FARBE = {"Anna": "rote Kuh", "Bert": "blaue Kuh"}
ANDERE = {}
# The desktops whose refusal of a press out of turn was seen.
abgewiesen = set()


def selbst_rauswurf_ablehnen(m, anderer, feld):
    """A press on a target where an own cow stands: asked at this desktop
    alone, answered "Nein", and the cow is to be chosen again."""
    frage = "selbst rausschmeissen"
    druecken(m.feld(feld))
    box = warten(lambda: next((b for b, t in m.boxen() if frage in t), None), 10,
                 f"{m.name}: the question about kicking out the own cow")
    m.antworten(box, "Nein")
    warten(lambda: fragt_kuh(m.spielstatus()), 10,
           f"{m.name}: the cow choice again (the status says {m.status()!r})")
    print(f"netzfenster.py: {m.name} was asked about kicking out the own cow and said no", flush=True)
    # The other desktop follows to the cow choice and asks nothing.
    try:
        warten(lambda: fragt_kuh(anderer.spielstatus()) or any(frage in t for _, t in anderer.boxen()), 10,
               "the other desktop to follow")
    except Abbruch:
        pass
    fremd = next((b for b, t in anderer.boxen() if frage in t), None)
    pruefen(fremd is None, f"{anderer.name} is asked about {m.name}'s own cow too")
    if fremd is not None:
        # Answered as the player there would, so that the rest of the game can be seen.
        anderer.antworten(fremd, "Nein")
        warten(lambda: fragt_kuh(anderer.spielstatus()), 10, "the other desktop to follow")
    pruefen(fragt_kuh(anderer.spielstatus()),
            f"{anderer.name}'s desktop does not follow {m.name}'s answer: {anderer.status()!r}")


def fragt_kuh(status):
    return status.lower().endswith("mit welcher kuh möchtest du ziehen?")


def zug_machen(m, anderer, maschinen):
    """Plays the turn of m's player from the cow choice to the end of the move;
    False when the status asks nothing of this player."""
    s = m.spielstatus()
    eigene, fremde = FARBE[m.name], FARBE[anderer.name]
    if fragt_kuh(s):
        if ("Kuh", anderer.name) not in abgewiesen:
            fremder_klick_abgewiesen(anderer, m.name)
            abgewiesen.add(("Kuh", anderer.name))
            pruefen(m.spielstatus() == s,
                    f"{m.name}'s question changed after presses at {anderer.name}'s: {m.status()!r}")
        alle = m.felder()
        for kuh in sorted((n for n in range(115) if alle[n].endswith(eigene)), reverse=True):
            druecken(m.feld(kuh))
            pumpen(0.3)
            if any("nicht ziehen" in t for _, t in boxen_beantworten(maschinen, m)):
                continue
            try:
                warten(lambda: m.spielstatus() == "Wohin möchtest du deine Kuh setzen?", 5, "the targets")
            except Abbruch:
                continue
            alle = m.felder()
            ziele = [n for n in range(121) if ": Ziel" in alle[n]]
            wahl = [n for n in ziele if eigene not in alle[n]]
            eigene_ziele = [n for n in ziele if eigene in alle[n]]
            if eigene_ziele and ("Frage", m.name) not in abgewiesen:
                # Once per desktop: the question is asked there alone; "Nein" and the turn starts over.
                selbst_rauswurf_ablehnen(m, anderer, eigene_ziele[0])
                abgewiesen.add(("Frage", m.name))
                return True
            if not wahl:
                # Only own cows to hit: another cow.
                selbst_rauswurf_ablehnen(m, anderer, ziele[0])
                continue
            ziel = max(wahl, key=lambda n: (fremde in alle[n], "Kuhfladen" in alle[n], n))
            druecken(m.feld(ziel))
            print(f"netzfenster.py: {m.name}: {alle[kuh]} -> {alle[ziel]}", flush=True)
            pumpen(0.5)
            return True
        return True
    if "Kuhfladen" in s or "Kufladen" in s or s.startswith("Setze den"):
        alle = m.felder()
        frei = [n for n in range(12, 87) if alle[n] == f"Feld {n}: frei" and n % 11 not in (0, 10)]
        druecken(m.feld(frei[0]))
        pumpen(0.5)
        return True
    if s == "Nimm einen Fladen weg!!":
        druecken(m.feld(next(n for n, a in enumerate(m.felder()) if a.endswith("Kuhfladen"))))
        pumpen(0.5)
        return True
    if s == "Welche Kuh möchtest du einsperren?":
        druecken(m.feld(next(n for n, a in enumerate(m.felder()[:115]) if a.endswith(fremde))))
        pumpen(0.5)
        return True
    return False


def fremder_klick_abgewiesen(wartend, spieler):
    """While the other player picks a cow, presses at the waiting desktop on a
    cow of the player at turn and on one of its own change nothing there and
    nothing at the player's (at one computer the first would pick the cow)."""
    alle = wartend.felder()
    for farbe in (FARBE[spieler], FARBE[wartend.name]):
        kuh = next((n for n in range(115) if alle[n].endswith(farbe)), None)
        if kuh is not None:
            druecken(wartend.feld(kuh))
            pumpen(0.5)
    pumpen(0.5)
    boxen_beantworten([wartend], None)
    for m in (wartend, ANDERE[wartend.name]):
        gewaehlt = [n for n in m.felder() if ": Ziel" in n or ", gewählt" in n]
        pruefen(not gewaehlt, f"a press at {wartend.name}'s while {spieler} picks a cow: "
                              f"{m.name}'s board shows {gewaehlt}")


def spielen(anna, bert, zuege, was):
    """Plays until `zuege` more rolls were made, comparing both boards at
    every settled point (a player's roll awaited)."""
    maschinen = [anna, bert]
    gerollt = {"Anna": 0, "Bert": 0}
    ende = time.monotonic() + 100
    while sum(gerollt.values()) < zuege:
        if time.monotonic() > ende:
            raise Abbruch(f"{was}: the game did not go on; Anna's status: {anna.status()!r}, "
                          f"Bert's: {bert.status()!r}")
        boxen_beantworten(maschinen, None)
        gehandelt = False
        for m in maschinen:
            anderer = bert if m is anna else anna
            if m.am_zug() != m.name:
                continue
            # The card of an event is closed by the player it fell to.
            if karte_schliessen(m):
                gehandelt = True
                continue
            wuerfeln = m.knopf("Würfeln")
            if m.kann(wuerfeln):
                # A settled point: the other desktop shows the same and cannot roll.
                stand = f"{was}, {m.name}'s roll {gerollt[m.name] + 1}"
                gleich_sehen(anna, bert, stand)
                status_vergleichen(anna, bert, m.name, stand)
                if ("Würfeln", anderer.name) not in abgewiesen:
                    wuerfeln_abgewiesen(anderer, m.name, stand)
                    abgewiesen.add(("Würfeln", anderer.name))
                druecken(wuerfeln)
                gerollt[m.name] += 1
                warten(lambda: not m.kann(m.knopf("Würfeln")), 10, f"{m.name}'s roll to start")
                pumpen(0.5)
                gehandelt = True
                continue
            if zug_machen(m, anderer, maschinen):
                gehandelt = True
        if not gehandelt:
            pumpen(0.1)
    return gerollt


def startwurf(anna, bert):
    """The start-order roll: Anna rolls at her desktop, the host rolls for Bert;
    until one of them begins."""
    ende = time.monotonic() + 60
    while time.monotonic() < ende:
        for m, text in boxen_beantworten([anna, bert], None):
            print(f"netzfenster.py: {m}'s notice: {text!r}", flush=True)
            if "beginnt das Spiel." in text and m == "Anna":
                return text
        if anna.spielstatus() == "Anna, bitte würfeln!" and anna.kann(anna.knopf("Würfeln")):
            pruefen(not bert.kann(bert.knopf("Würfeln")), "Bert can roll Anna's start roll")
            druecken(anna.knopf("Würfeln"))
            pumpen(0.5)
        pumpen(0.1)
    raise Abbruch(f"the start-order roll did not end; Anna's status: {anna.status()!r}")


def hauptteil(anna, bert, server):
    schritt("both programs on the bus, each on its own display")
    for m in (anna, bert):
        warten(m.app, 30, f"{m.name}'s program on the AT-SPI bus")
        m.brett()
        warten(lambda: m.knopf("Neues Spiel") is not None and zeigt(m.knopf("Neues Spiel")), 20,
               f"{m.name}'s board")
    pruefen(anna.anzeige != bert.anzeige, "the programs share a display")

    schritt("connecting with the typed password (Anna cancels once, Bert types a wrong one first)")
    verbinden(anna, abbrechen=True)
    verbinden(bert, falsch="falsch-bert")

    schritt("the fastest pace on both boards")
    for m in (anna, bert):
        tempo(m)

    schritt("Bert's program sits at the demo")
    warten(lambda: bert.knopf("Würfeln") is not None and any(
        k.name.replace(" ", "") == "DEMOMODUS" and zeigt(k) for k in kinder(bert.brett())), 30,
        "the demo at Bert's")

    schritt("Anna sets up a game with Bert in the network")
    anna.druecke("Neues Spiel")
    setup = warten(lambda: anna.fenster(SETUP), 10, "the setup window")
    mitspieler_eintragen(anna, setup, "Anna", "rot", "Mensch", "weiterer Spieler")
    mitspieler_eintragen(anna, setup, bert.jid, "blau", "im Netz", "Spiel starten")

    schritt("the window of the players in the network waits for Bert")
    mit = warten(lambda: anna.fenster(MITSPIELER), 15, f"the window {MITSPIELER}")
    warten(lambda: any("eingeladen, noch keine Antwort" in t for t in zeilen_von(mit)), 10,
           f"the invited seat in {MITSPIELER} (it shows {zeilen_von(mit)})")
    starten = anna.knopf("Spiel starten", mit, 4)
    pruefen(starten is not None and not anna.kann(starten),
            "Spiel starten can be pressed while Bert is awaited")
    knoepfe = [k.name for k in alle_knoepfe(mit) if zeigt(k)]
    pruefen(any(n in ("Computer", "Computer spielt für Bert") for n in knoepfe) and
            any(n in ("Mensch", "Bert spielt an diesem Computer") for n in knoepfe),
            f"the awaited seat offers Computer and Mensch: {knoepfe}")
    anna.foto(os.path.join(bilder, "netz-mitspieler.png"))

    schritt("Bert is asked at his demo and says yes")
    box = warten(lambda: next((b for b, t in bert.boxen() if FRAGE in t), None), 30,
                 "the invitation at Bert's")
    knoepfe = sorted(k.name for k in alle_knoepfe(box))
    pruefen(knoepfe == ["Ja", "Nein"], f"the invitation's buttons: {knoepfe}")
    bert.antworten(box, "Ja")

    schritt("Bert is there; Anna starts the game")
    warten(lambda: any("ist da" in t for t in zeilen_von(mit)), 30, f"Bert there in {MITSPIELER}")
    anna.druecke("Spiel starten", mit, 4, frist=15)
    warten(lambda: anna.fenster(MITSPIELER) is None, 10, f"the window {MITSPIELER} to close")

    schritt("the start-order roll")
    print("netzfenster.py:", startwurf(anna, bert), flush=True)

    schritt("Bert's desktop shows Anna's board")
    warten(lambda: "Anna" in bert.bild()["spieler"] and "Bert" in bert.bild()["spieler"], 30,
           f"the players' names at Bert's ({bert.bild()['spieler']})")
    gleich_sehen(anna, bert, "after the start-order roll")

    schritt(f"{ZUEGE_VORHER} turns, each played at its player's desktop")
    print("netzfenster.py: rolls", spielen(anna, bert, ZUEGE_VORHER, "before the restart"), flush=True)
    anna.foto(os.path.join(bilder, "netz-gastgeber.png"))
    bert.foto(os.path.join(bilder, "netz-gast.png"))

    schritt("the server restarts: both marks say interrupted, then connected")
    # Down until both marks have said so, then up again on the same port and data.
    server.beenden()
    for m in (anna, bert):
        warten(lambda: m.marke() == "Netz: unterbrochen", 30,
               f"{m.name}'s mark to say interrupted (it says {m.marke()!r})")
    # The first two new attempts (after 1 s and 2 s more) meet no server: each
    # mark keeps telling why, and the reason stays true.
    gesagt = {"Anna": set(), "Bert": set()}
    ende = time.monotonic() + 4
    while time.monotonic() < ende:
        for m in (anna, bert):
            gesagt[m.name].add(m.knopf("Verbindung").description)
        pumpen(0.1)
    for m in (anna, bert):
        print(f"netzfenster.py: {m.name}'s mark while the server is down: {sorted(gesagt[m.name])}",
              flush=True)
        pruefen(not any("Passwort" in t for t in gesagt[m.name]),
                f"{m.name}: a server that is down is told as a refused login: {sorted(gesagt[m.name])}")
    server.neustarten()
    for m in (anna, bert):
        def wieder_da():
            if passwort_dialog(m) is not None:
                print(f"netzfenster.py: {m.name}'s program asks the password again to reconnect", flush=True)
                passwort_geben(m, *passwort_dialog(m))
            return m.marke() == "Netz: verbunden"
        warten(wieder_da, 60, f"{m.name}'s mark to say connected again (it says {m.marke()!r})")

    schritt(f"{ZUEGE_NACHHER} more turns on both boards")
    print("netzfenster.py: rolls", spielen(anna, bert, ZUEGE_NACHHER, "after the restart"), flush=True)
    gleich_sehen(anna, bert, "at the end")
    gebraucht = {(art, name) for art in ("Würfeln", "Kuh") for name in ("Anna", "Bert")}
    pruefen(gebraucht <= abgewiesen, f"presses out of turn tried: {sorted(abgewiesen)}")


def main():
    try:
        server = Prosody(os.path.join(ordner, "prosody"))
        server.konto("anna", "geheim-anna")
        server.konto("bert", "geheim-bert")
    except KeinServer as e:
        fehlt(f"Prosody did not start: {e}")
    try:
        zweite = Anzeige(erste=471)
    except KeineAnzeige as e:
        server.beenden()
        fehlt(f"the second display did not start: {e}")
    anna = bert = None
    code = 1
    try:
        anna = Platz("Anna", os.environ["DISPLAY"], server, "geheim-anna")
        bert = Platz("Bert", zweite.name, server, "geheim-bert")
        ANDERE.update(Anna=bert, Bert=anna)
        hauptteil(anna, bert, server)
        code = 1 if fehler else 0
    except Abbruch as e:
        fehler.append(str(e))
        print(f"FEHLER: {e}", flush=True)
    finally:
        for m in (anna, bert):
            if m is not None:
                m.beenden()
                if code:
                    print(f"--- {m.name}'s program output\n{m.ausgabe()}", flush=True)
        zweite.beenden()
        server.beenden()
    print(f"netzfenster.py: {len(fehler)} faults", flush=True)
    sys.exit(code)


main()
