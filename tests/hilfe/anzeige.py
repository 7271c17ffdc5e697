"""The private desktop of the Python tests and scripts: Xvfb on a free display
number, and openbox when asked. The same steps as tests/hilfe/anzeige.sh and
XServer in tests/desktop/komponente.cpp.

    with Anzeige(erste=320, groesse="1400x1100") as a:
        subprocess.run([...], env=a.umgebung())

Anzeige raises KeineAnzeige with the reason when a component cannot start; the
caller decides whether that skips or fails."""

import os
import re
import shutil
import subprocess
import time


class KeineAnzeige(Exception):
    pass


def _bereich(erste):
    """The display numbers to try: the caller's own range, unless
    WEIDEFEHDE_ANZEIGEN=FROM-TO gives one for every caller."""
    m = re.fullmatch(r"(\d+)-(\d+)", os.environ.get("WEIDEFEHDE_ANZEIGEN", ""))
    if m:
        return range(int(m.group(1)), int(m.group(2)) + 1)
    return range(erste, erste + 60)


def _warten(bedingung, sekunden=10):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        if bedingung():
            return True
        time.sleep(0.1)
    return False


class Anzeige:
    """Xvfb (and openbox with fenstermanager=True), ended by beenden() or the
    with block. Low display numbers are left alone: :0 may belong to a desktop
    outside this machine's view (abstract sockets are shared with the host)."""

    def __init__(self, erste, groesse="1280x1024", fenstermanager=True):
        self.name = None
        self._xvfb = None
        self._wm = None
        for werkzeug in ("Xvfb", "xprop") + (("openbox",) if fenstermanager else ()):
            if not shutil.which(werkzeug):
                raise KeineAnzeige(f"{werkzeug} is not installed")
        for n in _bereich(erste):
            if os.path.exists(f"/tmp/.X{n}-lock"):
                continue
            # -noreset: the server must not start over when the probe below leaves.
            xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{groesse}x24",
                                     "-nolisten", "tcp", "-noreset"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Up once it answers (a socket may be left over from a server before);
            # a server that lost the race for this number has ended by then.
            if _warten(lambda: xvfb.poll() is not None or self._antwortet(f":{n}")):
                time.sleep(0.2)
                if xvfb.poll() is None:
                    self._xvfb, self.name = xvfb, f":{n}"
                    break
            xvfb.kill()
            xvfb.wait()
        if self.name is None:
            raise KeineAnzeige("Xvfb did not start")
        if fenstermanager:
            self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.umgebung(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # openbox is up once it has announced itself on the root window.
            if not _warten(lambda: self._wm.poll() is not None or "window id" in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.umgebung(),
                    capture_output=True, text=True).stdout) or self._wm.poll() is not None:
                self.beenden()
                raise KeineAnzeige("openbox did not start")

    @staticmethod
    def _antwortet(name):
        return subprocess.run(["xprop", "-display", name, "-root"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def umgebung(self, basis=None):
        """The environment of a Qt program on this display."""
        u = dict(os.environ if basis is None else basis, DISPLAY=self.name, QT_QPA_PLATFORM="xcb")
        u.pop("WAYLAND_DISPLAY", None)
        return u

    def beenden(self):
        for p in (self._wm, self._xvfb):
            if p is not None and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self._wm = self._xvfb = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.beenden()
