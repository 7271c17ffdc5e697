#!/bin/bash
# The real program on an English desktop under Xvfb with openbox, worked
# through a private AT-SPI bus: no window shows a German text.
# Usage: englisch.sh BUILD_DIR SOURCE_DIR [SCREENSHOT_DIR]
set -euo pipefail
build=$(cd "$1" && pwd)
quelle=$(cd "$2" && pwd)
fotos=${3:+$(mkdir -p "$3" && cd "$3" && pwd)}
. "$quelle/tests/leser/sitzung.sh"
sitzung_starten 610 openbox
command -v import >/dev/null || [ -z "$fotos" ] || fehlt "import (ImageMagick) is not installed"

# gettext reads LANGUAGE under any locale but the plain C one.
export LANG=C.UTF-8 LANGUAGE=en
unset LC_ALL LC_MESSAGES
"$build/weidefehde" >"$tmp/programm.log" 2>&1 &
programm=$!
pids+=("$programm")
if ! /usr/bin/python3 "$quelle/tests/sprachen/englisch.py" "$quelle/po/en.po" ${fotos:+"$fotos"}; then
    echo "--- program output:"
    cat "$tmp/programm.log"
    exit 1
fi
