#!/usr/bin/python3
"""A private Prosody for a test that is no Python: started in FOLDER with the
accounts NAME:PASSWORD given, it prints one line "PORT CA-FILE MUC" and then
obeys its standard input line by line: "neustart" restarts the server on the
same port and data, "halt" stops it (SIGSTOP), "weiter" lets it go on; each
answered with "ok". It ends with its input. Exit 77 when Prosody cannot start."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "hilfe"))
from prosody import KeinServer, Prosody  # noqa: E402


def main():
    ordner = sys.argv[1]
    try:
        p = Prosody(ordner)
        for a in sys.argv[2:]:
            name, passwort = a.split(":", 1)
            p.konto(name, passwort)
    except KeinServer as e:
        print(f"no Prosody: {e}", file=sys.stderr)
        return 77
    with p:
        print(p.port, p.ca, p.muc, flush=True)
        for zeile in sys.stdin:
            befehl = zeile.strip()
            if befehl == "neustart":
                p.neustarten()
            elif befehl == "halt":
                p.anhalten()
            elif befehl == "weiter":
                p.fortsetzen()
            else:
                continue
            print("ok", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
