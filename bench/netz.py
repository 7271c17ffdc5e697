#!/usr/bin/python3
"""Figures of network play, measured with real drivers over a private Prosody
on 127.0.0.1 (tests/hilfe/prosody.py):

  - the time from a remote player's press to the host's step that carries it,
    as the player's machine sees it (its snapshot's netz.laufzeit), over a few
    two-machine games (host with a computer, a remote human), once with the
    server as it is configured by default (Nagle's algorithm on for its
    sockets) and once with it off;
  - the game payload bytes each machine sent and received per game, and the
    number of steps;
  - twelve games at once through one server: the wall time until all are
    over, and CPU time and peak memory of the host drivers and of Prosody.

    bench/netz.py [--sim build/weidefehde-sim] [--spiele 3] [--parallel 12] [--json]

Exit 0 with the figures, 1 when a game did not end or a driver failed, 77
when no server could start."""

import argparse
import json
import os
import statistics
import sys
import tempfile
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "hilfe"))
sys.path.insert(0, os.path.join(HIER, "..", "tests", "netz"))
import netzspiel  # noqa: E402
from netzspiel import FARBEN, Fehlschlag, Maschine, pruefe, sieg  # noqa: E402
from prosody import KeinServer, Prosody  # noqa: E402

# The bound of one game in real time; a game over loopback takes seconds.
SPIEL_MS = 240000
TAKT = os.sysconf("SC_CLK_TCK")


def cpu_sekunden(pid):
    """utime + stime of a running process."""
    with open(f"/proc/{pid}/stat") as f:
        felder = f.read().rsplit(")", 1)[1].split()
    # After the command's closing parenthesis: state is field 3, utime 14, stime 15.
    return (int(felder[11]) + int(felder[12])) / TAKT


def spitze_kb(pid):
    """The process's peak resident memory (VmHWM) in kB."""
    with open(f"/proc/{pid}/status") as f:
        for zeile in f:
            if zeile.startswith("VmHWM:"):
                return int(zeile.split()[1])
    raise Fehlschlag(f"no VmHWM for {pid}")


def aufstellen(server, ordner, nr, seed):
    """Host anna<nr> with a computer player (seat 1) and bert<nr> playing seat 2
    from his own machine: invited, entered, the game set up but not started."""
    host = Maschine(server, ordner, f"anna{nr}", seed)
    host.zeilen("netz verbinde", "netz eroeffne")
    gast = Maschine(server, ordner, f"bert{nr}")
    gast.zeilen("netz verbinde")
    host.zeilen(f"netz lade 2 {gast.jid}")
    gast.zeilen(f"netz nimm-an 20000 {host.jid}")
    host.zeilen("netz warte-gaeste 30000", "knopf NeuesSpiel")
    for i, (name, typ) in enumerate([("Anna", "Computer"), ("Bert", "Mensch")]):
        host.zeilen(f"name {name}", f"typ {typ}", f"farbe {FARBEN[i]}",
                    "weiter" if i == 0 else "starten")
    return host, gast


def bereit(m):
    """Every line so far has run: a snapshot came back."""
    s = m.zeige(60)
    pruefe(s["netz"]["netz"] == "verbunden", f"{m.name} is not connected: {s['netz']}")
    return s


def auswerten(host, gast, sh, sg):
    pruefe(sieg(sh), f"{host.name}: the game did not end: {sh['anzeige']['bfStatus']}")
    pruefe(sieg(sg), f"{gast.name}: did not see the end: {sg['netz']}")
    pruefe(sg["netz"]["abgleiche"] == 0, f"{gast.name} had to resynchronise: {sg['netz']}")
    pruefe(sg["netz"]["laufzeit"], f"{gast.name} made no press")
    return {
        "schritte": sh["netz"]["nr"],
        "pressen": sg["netz"]["laufzeit"]["anzahl"],
        "werte": sg["netz"]["laufzeit"]["werte"],
        "host_gesendet": sh["netz"]["gesendet"],
        "host_empfangen": sh["netz"]["empfangen"],
        "gast_gesendet": sg["netz"]["gesendet"],
        "gast_empfangen": sg["netz"]["empfangen"],
        # Honest presses the host dropped: the player sends again after 5 s.
        "flut": sum(t.startswith("flood from") for t in sh["netz"]["protokoll"]),
    }


def perzentil(werte, p):
    s = sorted(werte)
    return s[min(len(s) - 1, len(s) * p // 100)]


def laufzeiten(spiele):
    alle = [w for s in spiele for w in s["werte"]]
    return {"pressen": len(alle), "median": perzentil(alle, 50), "p95": perzentil(alle, 95),
            "max": max(alle), "flut": sum(s["flut"] for s in spiele)}


def einzelne(ordner, anzahl, nagle):
    """`anzahl` games one after the other through a fresh server."""
    spiele = []
    with Prosody(os.path.join(ordner, "nagle" if nagle else "nodelay"), nagle=nagle) as server:
        for nr in range(anzahl):
            host, gast = aufstellen(server, server.ordner, nr, 7 + nr)
            bereit(host)
            bereit(gast)
            beginn = time.monotonic()
            for m in (host, gast):
                m.zeilen(f"netz spiele {SPIEL_MS}")
            sh, sg = host.zeige(SPIEL_MS / 1000 + 60), gast.zeige(SPIEL_MS / 1000 + 60)
            dauer = time.monotonic() - beginn
            spiel = auswerten(host, gast, sh, sg)
            spiel["sekunden"] = round(dauer, 2)
            spiele.append(spiel)
            host.beenden()
            gast.beenden()
    return {"nagle": nagle, "spiele": spiele, "laufzeit": laufzeiten(spiele)}


def gleichzeitig(ordner, anzahl):
    """`anzahl` games at once through one server: each host and player with
    its own account, all set up first, then started together."""
    with Prosody(os.path.join(ordner, "parallel")) as server:
        paare = [aufstellen(server, server.ordner, nr, 100 + nr) for nr in range(anzahl)]
        for host, gast in paare:
            bereit(host)
            bereit(gast)
        cpu_vorher = cpu_sekunden(server.pid)
        beginn = time.monotonic()
        for host, gast in paare:
            for m in (host, gast):
                m.zeilen(f"netz spiele {SPIEL_MS}")
        spiele = []
        hosts = []
        for host, gast in paare:
            # The driver waits for its next line after the snapshot: read its
            # process's figures then, while it still lives.
            sh = host.zeige(SPIEL_MS / 1000 + 60)
            hosts.append({"cpu": cpu_sekunden(host.p.pid), "spitze_kb": spitze_kb(host.p.pid)})
            sg = gast.zeige(SPIEL_MS / 1000 + 60)
            spiele.append(auswerten(host, gast, sh, sg))
        wand = time.monotonic() - beginn
        prosody = {"cpu": round(cpu_sekunden(server.pid) - cpu_vorher, 2),
                   "spitze_kb": spitze_kb(server.pid)}
        for host, gast in paare:
            host.beenden()
            gast.beenden()
    return {
        "spiele": anzahl,
        "wand_sekunden": round(wand, 2),
        "hosts_cpu_summe": round(sum(h["cpu"] for h in hosts), 2),
        "host_cpu_max": round(max(h["cpu"] for h in hosts), 2),
        "host_spitze_kb_max": max(h["spitze_kb"] for h in hosts),
        "host_spitze_kb_median": statistics.median(h["spitze_kb"] for h in hosts),
        "prosody": prosody,
        "laufzeit": laufzeiten(spiele),
        "schritte_median": statistics.median(s["schritte"] for s in spiele),
    }


def tabelle(e):
    z = [f"machine: {e['kerne']} cores, load {e['last']} at the start (drivers and Prosody "
         "share them)", ""]
    z.append("press to step on both machines (ms), remote player, 2-machine games")
    z.append(f"{'server':<22}{'games':>6}{'presses':>9}{'median':>8}{'p95':>6}{'max':>6}"
             f"{'dropped as flood':>18}")
    for r in e["einzeln"]:
        lz = r["laufzeit"]
        name = "Nagle on (default)" if r["nagle"] else "Nagle off"
        z.append(f"{name:<22}{len(r['spiele']):>6}{lz['pressen']:>9}{lz['median']:>8}"
                 f"{lz['p95']:>6}{lz['max']:>6}{lz['flut']:>18}")
    z.append("")
    z.append("per game (game payload bytes)")
    z.append(f"{'server':<10}{'steps':>7}{'presses':>9}{'host sent':>11}{'host recv':>11}"
             f"{'player sent':>13}{'player recv':>13}{'seconds':>9}")
    for r in e["einzeln"]:
        for s in r["spiele"]:
            z.append(f"{'Nagle' if r['nagle'] else 'nodelay':<10}{s['schritte']:>7}"
                     f"{s['pressen']:>9}{s['host_gesendet']:>11}{s['host_empfangen']:>11}"
                     f"{s['gast_gesendet']:>13}{s['gast_empfangen']:>13}{s['sekunden']:>9}")
    p = e.get("parallel")
    if p:
        z.append("")
        z.append(f"{p['spiele']} games at once through one Prosody "
                 f"({2 * p['spiele']} drivers, {e['kerne']} cores)")
        z.append(f"  wall time until all ended   {p['wand_sekunden']} s")
        z.append(f"  host drivers CPU            {p['hosts_cpu_summe']} s in all, "
                 f"{p['host_cpu_max']} s the most of one")
        z.append(f"  host drivers peak memory    {p['host_spitze_kb_median'] / 1024:.1f} MB median, "
                 f"{p['host_spitze_kb_max'] / 1024:.1f} MB the most")
        z.append(f"  Prosody CPU during games    {p['prosody']['cpu']} s")
        z.append(f"  Prosody peak memory         {p['prosody']['spitze_kb'] / 1024:.1f} MB")
        lz = p["laufzeit"]
        z.append(f"  press to step (ms)          median {lz['median']}, p95 {lz['p95']}, "
                 f"max {lz['max']} over {lz['pressen']} presses, {lz['flut']} dropped as flood")
    return "\n".join(z)


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    a.add_argument("--sim", default=os.path.join(HIER, "..", "build", "weidefehde-sim"))
    a.add_argument("--spiele", type=int, default=3, help="games in a row per server setting")
    a.add_argument("--parallel", type=int, default=12, help="games at once (0: none)")
    a.add_argument("--json", action="store_true", help="the figures as one JSON object")
    arg = a.parse_args()
    if not os.access(arg.sim, os.X_OK):
        print(f"no driver at {arg.sim}: build first (make build)", file=sys.stderr)
        return 1
    netzspiel.SIM = os.path.abspath(arg.sim)
    ergebnis = {"kerne": os.cpu_count(), "last": os.getloadavg()[0]}
    with tempfile.TemporaryDirectory(prefix="weidefehde-bench-netz-") as ordner:
        try:
            ergebnis["einzeln"] = [einzelne(ordner, arg.spiele, nagle) for nagle in (True, False)]
            if arg.parallel > 0:
                ergebnis["parallel"] = gleichzeitig(ordner, arg.parallel)
        except KeinServer as e:
            print(f"no server: {e}", file=sys.stderr)
            return 77
        except (Fehlschlag, OSError) as e:
            print(f"FAILED: {e}", file=sys.stderr)
            return 1
        finally:
            # Only the drivers this run started, by their process.
            for m in netzspiel.MASCHINEN:
                if m.p.poll() is None:
                    m.p.kill()
                    m.p.wait()
    if arg.json:
        print(json.dumps(ergebnis))
    else:
        print(tabelle(ergebnis))
    return 0


if __name__ == "__main__":
    sys.exit(main())
