#!/usr/bin/env bash
# Plays the setup, the roll-off and several turns by screen reader alone: a
# private session bus with the AT-SPI bus and registry, the program under Xvfb
# with accessibility on, read and driven with pyatspi (leser.py).
# Usage: leser.sh PROGRAM. Exit 77 (skip) when a component is missing, but
# under CI (CI=true) that is a failure.
set -euo pipefail

programm=$1
hier=$(cd "$(dirname "$0")" && pwd)

. "$hier/sitzung.sh"
sitzung_starten 550
"$programm" >"$tmp/programm.log" 2>&1 &
pids+=($!)

if ! /usr/bin/python3 "$hier/leser.py"; then
    echo "--- program output" >&2
    cat "$tmp/programm.log" >&2
    exit 1
fi
