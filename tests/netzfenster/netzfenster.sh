#!/usr/bin/env bash
# Two people at two desktops play together: two real programs, each on its own
# X display with openbox and with its own home and account, over a private
# Prosody, read and driven through one private AT-SPI bus (netzfenster.py).
# Usage: netzfenster.sh PROGRAM [FOLDER FOR THE SCREENSHOTS]. Exit 77 (skip)
# when a component is missing, but under CI (CI=true) that is a failure.
set -euo pipefail

programm=$1
bilder=${2:-}
hier=$(cd "$(dirname "$0")" && pwd)

. "$hier/../leser/sitzung.sh"
command -v xdotool >/dev/null || fehlt "xdotool is not installed"
command -v import >/dev/null || fehlt "imagemagick is not installed"
sitzung_starten 470 openbox

/usr/bin/python3 "$hier/netzfenster.py" "$programm" "$tmp" "$bilder"
