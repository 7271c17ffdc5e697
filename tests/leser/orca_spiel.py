#!/usr/bin/python3
"""A blind player's game as Orca speaks it: keys go to the program through the
X server (xdotool), and what the player hears is every text Orca hands to
speech-dispatcher, read from speech-dispatcher's log. Each row of the table is
a moment of the game and the words Orca must speak then.
Run by orca.sh, which starts the private session, Orca and the program.
Usage: orca_spiel.py SPEECHD_LOG TRANSCRIPT PART   (PART: setup, partie or passwort)"""

import html
import re
import subprocess
import sys
import time

LOG, MITSCHRIFT, TEIL = sys.argv[1], sys.argv[2], sys.argv[3]

zeilen = []  # (row, passed, detail)


class Abbruch(Exception):
    pass


class Ohr:
    """The utterances Orca sent to speech-dispatcher, in order."""

    MUSTER = re.compile(r"Queueing message \|(.*?)\| with priority", re.S)

    def __init__(self, pfad):
        self.pfad = pfad
        self.rest = ""
        self.gehoert = []
        # What was said before this part (an earlier program) is not heard here.
        try:
            with open(pfad, "rb") as f:
                f.seek(0, 2)
                self.pos = f.tell()
        except FileNotFoundError:
            self.pos = 0

    def lesen(self):
        try:
            with open(self.pfad, "rb") as f:
                f.seek(self.pos)
                neu = f.read().decode("utf-8", errors="replace")
                self.pos = f.tell()
        except FileNotFoundError:
            return
        text = self.rest + neu
        ende = 0
        for m in self.MUSTER.finditer(text):
            satz = html.unescape(re.sub(r"<[^>]*>", "", m.group(1))).strip()
            if satz:
                self.gehoert.append(satz)
                with open(MITSCHRIFT, "a", encoding="utf-8") as f:
                    f.write(satz + "\n")
            ende = m.end()
        # An entry may be cut by the end of what was written so far.
        self.rest = text[ende:][-20000:]

    def marke(self):
        self.lesen()
        return len(self.gehoert)

    def warten(self, muster, sekunden, seit):
        """The first match in what was said since `seit` (utterances joined by
        " | "), or None after `sekunden`."""
        ende = time.monotonic() + sekunden
        regel = re.compile(muster)
        while True:
            self.lesen()
            m = regel.search(" | ".join(self.gehoert[seit:]))
            if m:
                return m
            if time.monotonic() > ende:
                return None
            time.sleep(0.05)


ohr = Ohr(LOG)


def taste(*tasten):
    subprocess.run(["xdotool", "key", "--delay", "40"] + list(tasten), check=True)


def tippen(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def zeile(name, muster, sekunden, seit, tasten=()):
    """One row: press `tasten`, then Orca must speak words matching `muster`."""
    for t in tasten:
        taste(t)
    m = ohr.warten(muster, sekunden, seit)
    gesagt = " | ".join(ohr.gehoert[seit:])[-300:]
    zeilen.append((name, m is not None, gesagt))
    print(("ok    " if m else "FEHLT ") + name + ("" if m else "\n      heard: " + gesagt), flush=True)
    return m


def muss(muster, sekunden, seit, was):
    m = ohr.warten(muster, sekunden, seit)
    if m is None:
        raise Abbruch("timed out waiting for %s; heard: %s" % (was, " | ".join(ohr.gehoert[seit:])[-400:]))
    return m


# What Orca says when the focus arrives somewhere (not its echo of the key).
FOKUS = re.compile(r"push button|radio button|Feld \d+:|\btext\b|dialog")


def fokus_auf(muster, taste_name="Tab", hoechstens=14):
    """Presses Tab (or another key) until Orca names the focus as `muster`."""
    regel = re.compile(muster)
    for _ in range(hoechstens):
        seit = ohr.marke()
        taste(taste_name)
        # Wait until the focus is named; a moment more for its description.
        if ohr.warten(FOKUS.pattern, 8, seit) is None:
            continue
        time.sleep(0.3)
        ohr.lesen()
        if regel.search(" | ".join(ohr.gehoert[seit:])):
            return
    raise Abbruch("no focus on %r; heard: %s" % (muster, " | ".join(ohr.gehoert[-8:])))


FELD = re.compile(r"Feld (\d+):")


def markiert(seit, sekunden=2.5):
    """The field Orca named last since `seit`, waiting for one."""
    if ohr.warten(r"Feld (\d+):", sekunden, seit) is None:
        return None
    time.sleep(0.1)
    ohr.lesen()
    for satz in reversed(ohr.gehoert[seit:]):
        m = FELD.search(satz)
        if m:
            return int(m.group(1))
    return None


def mark_auf(ziel, hoechstens=40):
    """Moves the pasture's mark to field `ziel` with the arrow keys, by what Orca says."""
    fokus_auf(r"Feld \d+:", "shift+Tab")
    jetzt = markiert(len(ohr.gehoert) - 3, 1)
    for _ in range(hoechstens):
        if jetzt == ziel:
            return
        if jetzt is None:
            raise Abbruch("the mark is not told")
        if ziel >= 99 or jetzt >= 99:
            richtung = "Down" if ziel >= 99 else "Up"
        else:
            zs, zr, js, jr = ziel % 11, ziel // 11, jetzt % 11, jetzt // 11
            richtung = "Right" if zs > js else "Left" if zs < js else "Down" if zr > jr else "Up"
        seit = ohr.marke()
        taste(richtung)
        jetzt = markiert(seit)
    raise Abbruch("the mark did not reach field %d" % ziel)


def seite_auf(ziel, hoechstens=10):
    """Page Down through the fields of the choice at hand until `ziel` is marked."""
    for _ in range(hoechstens):
        seit = ohr.marke()
        taste("Next")
        if markiert(seit) == ziel:
            return
    raise Abbruch("Page Down never reached field %d" % ziel)


def ort(text):
    if text.startswith("den Sack"):
        return 38
    if "Ereignisfeld" in text:
        return 61
    return int(re.search(r"\d+", text).group(0))


def tipp_holen(muster):
    fokus_auf(r"Tipp push button")
    seit = ohr.marke()
    taste("Return")
    m = muss(muster, 8, seit, "the hint")
    # The hint blinks for five ticks (1.5 s at normal speed); the board takes
    # no choice meanwhile.
    time.sleep(1.8)
    return m


ORT = r"(den Sack mit Tiermehl|das Ereignisfeld|Ereignisfeld|(?:Startfeld|Feld) \d+)"
gesehen = set()


def spielen(bis, sekunden):
    """Plays Anna's turns by keys, following "Tipp", until `bis` is heard; Bert
    (the computer) plays by himself. Checks the rows of the moments it meets."""
    ende = time.monotonic() + sekunden
    seit = ohr.marke()
    while time.monotonic() < ende:
        ohr.lesen()
        neu = ohr.gehoert[seit:]
        if any(re.search(bis, s) for s in neu):
            return
        if not neu:
            time.sleep(0.05)
            continue
        letzt = " | ".join(neu)
        seit = len(ohr.gehoert)
        if re.search(r"(^| \| )Würfeln push button", letzt):
            m = zeile("a roll: Anna hears her number", r"Anna hat eine (\d) gewürfelt", 8, seit,
                      ["space"])
            if m and "zuege" not in gesehen:
                gesehen.add("zuege")
                zeile("after a roll: the cows that can move", r"Ziehen k(ann|önnen) die Kühe? auf", 5, seit)
            seit = ohr.marke() if not m else seit
        elif "mit welcher Kuh möchtest du ziehen?" in letzt or "Ziehen k" in letzt:
            m = tipp_holen(r"Tipp: Zieh mit der Kuh (?:von |vom )" + ORT + " auf " + ORT)
            if "tipp" not in gesehen:
                gesehen.add("tipp")
                zeilen.append(("Tipp: the hint is spoken", True, m.group(0)))
                print("ok    Tipp: the hint is spoken", flush=True)
            von, nach = ort(m.group(1)), ort(m.group(2))
            fokus_auf(r"Feld \d+:", "shift+Tab")
            seite_auf(von)
            s2 = ohr.marke()
            taste("Return")
            muss(r"Wohin möchtest du deine Kuh setzen", 6, s2, "the prompt for a target")
            if "gewaehlt" not in gesehen:
                gesehen.add("gewaehlt")
                zeile("the chosen cow is told", r"Feld %d: .*gewählt" % von, 3, s2)
            seite_auf(nach)
            s2 = ohr.marke()
            taste("Return")
            seit = s2
        elif re.search(r"Wohin willst du den Kuhfladen|Setze den (zweiten|dritten)|Bitte nochmal den Kuhfladen", letzt):
            if "fladen" not in gesehen:
                gesehen.add("fladen")
                zeilen.append(("a cow pat to place", True, letzt))
                print("ok    a cow pat to place", flush=True)
            m = tipp_holen(r"Tipp: Setz den Kuhfladen auf Feld (\d+)")
            mark_auf(int(m.group(1)))
            seit = ohr.marke()
            taste("Return")
        elif re.search(r"Ereignis für Anna", letzt):
            time.sleep(0.5)
            taste("Return")
        elif re.search(r"\balert\b|Warnung|Hinweis", letzt):
            time.sleep(0.3)
            taste("Return")
    raise Abbruch("the game did not reach %r in %d s" % (bis, sekunden))


def teil_setup():
    seit = 0
    muss(r"Neues Spiel", 30, seit, "the board")
    time.sleep(1)
    # The speed window opens on the level in force.
    fokus_auf(r"Speed push button")
    seit = ohr.marke()
    zeile("Speed: the current level is spoken", r"normal\. \| selected radio button", 6, seit, ["Return"])
    seit = ohr.marke()
    taste("Down", "Down", "Down")
    muss(r"Rinderwut", 4, seit, "Rinderwut")
    fokus_auf(r"OK push button")
    seit = ohr.marke()
    zeile("Return on the speed window's OK closes it", r"Speed push button|Weidefehde", 6,
          seit, ["Return"])
    seit = ohr.marke()
    zeile("Speed again: the level chosen is spoken", r"Rinderwut\. \| selected radio button", 6, seit,
          ["Return"])
    fokus_auf(r"OK push button")
    taste("Return")
    time.sleep(0.5)

    # The instructions, and Return on their close button.
    fokus_auf(r"Anleitung push button", "shift+Tab")
    seit = ohr.marke()
    taste("Return")
    muss(r"Spielanleitung", 6, seit, "the instructions")
    fokus_auf(r"Fenster schließen push button")
    seit = ohr.marke()
    zeile("Return on 'Fenster schließen' closes the instructions",
          r"Anleitung push button|Weidefehde frame", 6, seit, ["Return"])

    # The demo starts by itself and says so.
    zeile("the demo's start is spoken", r"Demospiel", 20, 0)

    fokus_auf(r"Neues Spiel push button", "shift+Tab")
    seit = ohr.marke()
    taste("Return")
    zeile("setup: the player's number is spoken", r"Spieler 1", 6, seit)
    taste("ctrl+a")
    tippen("Anna")
    fokus_auf(r"Kuh rot")
    taste("space")
    fokus_auf(r"weiterer Spieler push button")
    seit = ohr.marke()
    zeile("Return on 'weiterer Spieler' takes the player", r"Spieler 2", 6, seit, ["Return"])
    taste("ctrl+a")
    tippen("Bert")
    fokus_auf(r"Kuh blau")
    taste("space")
    fokus_auf(r"Spiel starten push button")
    seit = ohr.marke()
    zeile("Return on 'Spiel starten' starts the game", r"Zunächst würfelt jeder Spieler einmal", 8, seit,
          ["Return"])
    time.sleep(0.5)
    taste("Return")
    muss(r"Würfeln push button", 10, seit, "Anna's turn in the roll-off")
    seit = ohr.marke()
    zeile("start-order roll: Anna's roll is spoken", r"Anna hat eine \d gewürfelt", 10, seit, ["space"])
    zeile("start-order roll: Bert's roll is spoken", r"Bert hat eine \d gewürfelt", 15, seit)
    # Ties roll again among the tied; the winner is told in a box.
    for _ in range(6):
        m = muss(r"die höchste Zahl gewürfelt und beginnt|nochmal würfeln", 20, seit, "the roll-off's end")
        time.sleep(0.5)
        taste("Return")
        if "beginnt" in m.group(0):
            break
        seit = ohr.marke()
        if ohr.warten(r"Würfeln push button", 8, seit):
            taste("space")
    spielen(r"Bert zieht (von|vom)", 90)
    zeilen.append(("a computer's turn: its roll and move", True, ohr.gehoert[-1]))
    m = ohr.warten(r"Bert hat eine \d gewürfelt\. Bert zieht vo[nm] ", 1, 0)
    zeilen[-1] = ("a computer's turn: its roll and move", m is not None, " | ".join(ohr.gehoert[-3:]))
    print(("ok    " if m else "FEHLT ") + "a computer's turn: its roll and move", flush=True)


def teil_partie():
    seit = 0
    muss(r"unterbrochenes Spiel", 30, seit, "the question to resume")
    time.sleep(0.5)
    taste("Return")
    seit = ohr.marke()
    spielen(r"(Anna|Bert) ist Sieger", 300)
    zeile("a computer's turn: its roll and move", r"Bert hat eine \d gewürfelt\. Bert zieht vo[nm] ", 1, seit)
    zeile("the winner's name", r"(Anna|Bert) ist Sieger!", 1, seit)
    # The dice decide whether this game met an event card or a kick-out: the
    # victory statistics, as Orca reads them, say how many; each one met must
    # have been spoken when it happened.
    statistik = ohr.warten(r"hat rausgeworfen: Anna (\d+), Bert (\d+)\. .*Ereignise: Anna (\d+), Bert (\d+)", 8, seit)
    zeilen.append(("the victory statistics are spoken", statistik is not None, " | ".join(ohr.gehoert[-3:])[-300:]))
    if statistik:
        zahlen = [int(statistik.group(i)) for i in range(1, 5)]
        for name, muster, anzahl in [("an event card's text", r"Ereignis für (Anna|Bert): [A-Z]\w* \w+ \w+", zahlen[2] + zahlen[3]),
                                     ("a kick-out", r"Rausgeworfen: die (rote|blaue) Kuh von (Anna|Bert)", zahlen[0] + zahlen[1])]:
            if anzahl > 0:
                zeile(name, muster, 1, seit)
            else:
                print("none  %s: none in this game" % name, flush=True)
    time.sleep(1)
    seit = ohr.marke()
    zeile("Return on 'Fenster Schließen' closes the victory window", r"Weidefehde|Feld \d+:|push button", 6,
          seit, ["Return"])


# Typed into the password field; no letter or digit of it is in what Orca says
# for the fields around it (nor in "cap" or a mask character's name).
GEHEIM = "qxj794"


def teil_passwort():
    muss(r"Neues Spiel", 30, 0, "the board")
    time.sleep(1)
    # No account is saved: the network mark opens the account window.
    fokus_auf(r"Verbindung push button", "shift+Tab")
    seit = ohr.marke()
    taste("Return")
    muss(r"Konto im Netz", 10, seit, "the account window")
    time.sleep(0.5)
    seit = ohr.marke()
    fokus_auf(r"Passwort")
    zeile("the password field's name is spoken", r"Passwort", 1, seit)
    time.sleep(0.5)
    seit = ohr.marke()
    tippen(GEHEIM)
    # Orca has spoken what it speaks for the typing once it names the next field.
    time.sleep(1.5)
    taste("Tab")
    muss(r"Server", 8, seit, "the server field after the password")
    gesagt = ohr.gehoert[seit:]
    bis = next(i for i, satz in enumerate(gesagt) if "Server" in satz)
    verraten = [satz for satz in gesagt[:bis] if any(z in satz.lower() for z in GEHEIM)]
    zeilen.append(("no character of the password is spoken", not verraten, " | ".join(gesagt)[-300:]))
    print(("ok    " if not verraten else "FEHLT ") + "no character of the password is spoken" +
          ("" if not verraten else "\n      heard: " + " | ".join(verraten)), flush=True)


try:
    {"setup": teil_setup, "partie": teil_partie, "passwort": teil_passwort}[TEIL]()
except Abbruch as e:
    zeilen.append(("the game went on", False, str(e)))
    print("FEHLER:", e, flush=True)

fehlt = [z for z in zeilen if not z[1]]
print("orca_spiel.py %s: %d rows, %d missing" % (TEIL, len(zeilen), len(fehlt)), flush=True)
sys.exit(1 if fehlt else 0)
