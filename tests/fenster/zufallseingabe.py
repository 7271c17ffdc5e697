#!/usr/bin/python3
"""Random input on the real program under Xvfb with openbox.

Clicks anywhere on the board (and on whatever window lies over it), keys,
resizes of the board window, and "Neues Spiel" at random moments, as a player
would give them. The same seed gives the same actions, listed with --protokoll
(the game's own dice come from the clock and differ). Any report of a sanitizer,
a crash or an exit status other than 0 fails the run. When the program quits
(a random "Beenden" answered Yes), it is started again.

Exit status: 0 clean, 1 a report or a crash, 77 the desktop could not start
(a failure instead when CI=true).
"""

import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hilfe"))
from anzeige import Anzeige, KeineAnzeige  # noqa: E402

UEBERSPRINGEN = 77
TASTEN = ["Tab", "shift+Tab", "Return", "space", "Escape", "Left", "Right", "Up", "Down",
          "j", "n", "a", "1", "3", "6", "BackSpace", "alt+F4"]


def ueberspringen(grund):
    if os.environ.get("CI") == "true":
        print(f"zufallseingabe: cannot run under CI: {grund}", file=sys.stderr)
        sys.exit(1)
    print(f"zufallseingabe: skipped: {grund}")
    sys.exit(UEBERSPRINGEN)


def xdotool(umgebung, *argumente):
    r = subprocess.run(["xdotool", *map(str, argumente)], env=umgebung,
                       capture_output=True, text=True, timeout=20)
    return r.stdout.strip()


class Lauf:
    def __init__(self, programm, umgebung, ordner):
        self.programm = programm
        self.umgebung = umgebung
        self.ordner = ordner
        self.starts = 0
        self.proc = None
        self.fehler = None
        # Every window of the program seen during the run: more than the board
        # shows that the input reached it (setup, victory, message boxes, ...).
        self.gesehen = set()

    def starten(self):
        self.starts += 1
        self.fehler = open(os.path.join(self.ordner, f"stderr-{self.starts}.txt"), "w+")
        self.proc = subprocess.Popen([self.programm], env=self.umgebung,
                                     stdout=subprocess.DEVNULL, stderr=self.fehler)
        self.brett = None
        for _ in range(600):
            if self.proc.poll() is not None:
                return
            self.brett = self.brett_suchen()
            if self.brett:
                return
            time.sleep(0.1)
        raise RuntimeError("the board window did not show within 60 s")

    def brett_suchen(self):
        fenster = xdotool(self.umgebung, "search", "--onlyvisible", "--pid", self.proc.pid, "")
        for w in fenster.split():
            g = self.geometrie(w)
            if g and g[2] >= 800 and g[3] >= 600:
                return w
        return None

    def geometrie(self, w):
        werte = {}
        for zeile in xdotool(self.umgebung, "getwindowgeometry", "--shell", w).splitlines():
            k, _, v = zeile.partition("=")
            werte[k] = v
        try:
            return int(werte["X"]), int(werte["Y"]), int(werte["WIDTH"]), int(werte["HEIGHT"])
        except (KeyError, ValueError):
            return None

    def bericht(self):
        self.fehler.seek(0)
        return self.fehler.read()


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--programm", required=True)
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--aktionen", type=int, default=300)
    a.add_argument("--protokoll", help="write the actions to this file")
    o = a.parse_args()

    if not shutil.which("xdotool"):
        ueberspringen("xdotool is not installed")
    try:
        anzeige = Anzeige(erste=320, groesse="1400x1100")
    except KeineAnzeige as e:
        ueberspringen(str(e))
    ordner = tempfile.mkdtemp(prefix="weidefehde-zufall-")
    umgebung = anzeige.umgebung()
    umgebung.update(HOME=ordner, XDG_RUNTIME_DIR=ordner, XDG_CONFIG_HOME=ordner)
    # No sound server here: the program must find none and go on.
    umgebung.pop("PULSE_SERVER", None)

    zufall = random.Random(o.seed)
    protokoll = []
    lauf = Lauf(o.programm, umgebung, ordner)
    ergebnis = 0
    try:
        lauf.starten()
        for i in range(o.aktionen):
            if lauf.proc.poll() is not None:
                if lauf.proc.returncode != 0:
                    break
                protokoll.append(f"{i} program quit, started again")
                lauf.starten()
                continue
            if not lauf.brett:
                lauf.brett = lauf.brett_suchen()
            if i % 10 == 0:
                lauf.gesehen.update(f"{lauf.starts}:{w}" for w in xdotool(
                    umgebung, "search", "--onlyvisible", "--pid", lauf.proc.pid, "").split())
            g = lauf.geometrie(lauf.brett) if lauf.brett else None
            if not g:
                time.sleep(0.1)
                continue
            x0, y0, breite, hoehe = g
            art = zufall.random()
            if art < 0.45:
                x, y = zufall.randrange(breite), zufall.randrange(hoehe)
                protokoll.append(f"{i} click {x} {y}")
                xdotool(umgebung, "mousemove", x0 + x, y0 + y, "click", 1)
            elif art < 0.65:
                taste = zufall.choice(TASTEN)
                protokoll.append(f"{i} key {taste}")
                xdotool(umgebung, "key", taste)
            elif art < 0.75:
                b, h = zufall.randint(300, 1300), zufall.randint(200, 1000)
                protokoll.append(f"{i} resize {b} {h}")
                xdotool(umgebung, "windowsize", lauf.brett, b, h)
            elif art < 0.85:
                # "Neues Spiel", at its place in the board's layout for this size.
                x = (breite - 800) // 2 + 680 + 48
                y = (hoehe - 600) // 2 + 256 + 9
                protokoll.append(f"{i} Neues Spiel")
                xdotool(umgebung, "mousemove", x0 + x, y0 + y, "click", 1)
            else:
                ms = zufall.randint(0, 600)
                protokoll.append(f"{i} wait {ms}")
                time.sleep(ms / 1000)
            time.sleep(0.03)
        if lauf.proc.poll() is None:
            # The run is over: the program must still be alive and answering.
            lauf.proc.send_signal(signal.SIGTERM)
            lauf.proc.wait(timeout=30)
            status = 0
        else:
            status = lauf.proc.returncode
        bericht = lauf.bericht()
        if status != 0 or "Sanitizer" in bericht or "runtime error" in bericht:
            print(f"zufallseingabe: seed {o.seed}: exit status {status} after "
                  f"{len(protokoll)} actions", file=sys.stderr)
            print(bericht[-20000:], file=sys.stderr)
            print("last actions:", *protokoll[-15:], sep="\n  ", file=sys.stderr)
            ergebnis = 1
        else:
            print(f"zufallseingabe: seed {o.seed}: {len(protokoll)} actions, "
                  f"{lauf.starts} start(s), {len(lauf.gesehen)} windows seen, no report")
    finally:
        if o.protokoll:
            with open(o.protokoll, "w") as f:
                f.write("\n".join(protokoll) + "\n")
        if lauf.proc and lauf.proc.poll() is None:
            lauf.proc.kill()
        anzeige.beenden()
        shutil.rmtree(ordner, ignore_errors=True)
    sys.exit(ergebnis)


if __name__ == "__main__":
    main()
