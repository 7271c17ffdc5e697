#!/usr/bin/env bash
# A game of two humans in the real windows (Xvfb with openbox, played through a
# private AT-SPI bus), closed with the frame's close button and resumed at the
# next start (schliessen.py).
# Usage: schliessen.sh PROGRAM. Exit 77 (skip) when a component is missing, but
# under CI (CI=true) that is a failure.
set -euo pipefail

programm=$1
hier=$(cd "$(dirname "$0")" && pwd)

. "$hier/../leser/sitzung.sh"
command -v xdotool >/dev/null || fehlt "xdotool is not installed"
command -v xwininfo >/dev/null || fehlt "xwininfo is not installed"
sitzung_starten 230 openbox
export XDG_STATE_HOME=$tmp/state
if ! /usr/bin/python3 "$hier/schliessen.py" "$programm"; then
    echo "--- program output" >&2
    cat "$tmp/programm.log" >&2
    exit 1
fi
