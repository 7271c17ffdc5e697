#!/usr/bin/python3
"""A private Prosody (prosody.py) for tests written in another language: runs
one server until its standard input closes.

Usage: prosody_dienst.py ORDNER [NAME:PASSWORT ...]

Starts the server in ORDNER (made if missing), makes the accounts
NAME@weide.test and prints one line

    BEREIT <port> <ca file> <domain>

then waits for the end of its standard input and ends the server. When the
server cannot start it prints one line "KEIN <reason>" (the details on
standard error) and exits 77; the caller decides whether that skips or fails."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from prosody import KeinServer, Prosody  # noqa: E402


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        server = Prosody(sys.argv[1], domain="weide.test")
    except KeinServer as e:
        grund = str(e)
        print("KEIN " + grund.splitlines()[0] if grund else "KEIN Prosody did not start",
              flush=True)
        print(grund, file=sys.stderr)
        return 77
    with server:
        try:
            for konto in sys.argv[2:]:
                name, _, passwort = konto.partition(":")
                server.konto(name, passwort)
        except KeinServer as e:
            print("KEIN " + str(e).splitlines()[0], flush=True)
            print(e, file=sys.stderr)
            return 77
        print(f"BEREIT {server.port} {server.ca} {server.domain}", flush=True)
        # Until the test closes our input (or ends, which closes it too).
        while sys.stdin.buffer.read(4096):
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
