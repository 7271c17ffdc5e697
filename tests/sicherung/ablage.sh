#!/usr/bin/env bash
# The kept game's folder under real faults, with the real program read through
# a private AT-SPI bus (ablage.py): two programs on one folder, a read-only bind
# mount and a full tmpfs as state folder (in a private mount namespace), hostile
# lock files, folders of another user or open to all, files that may not be read.
# Usage: ablage.sh zwei|schreibschutz|voll|sperre|fremd|unlesbar PROGRAM SIM. Exit 77 (skip) when a
# component is missing, but under CI (CI=true) that is a failure.
set -euo pipefail

fall=$1
programm=$2
sim=$3
hier=$(cd "$(dirname "$0")" && pwd)

. "$hier/../leser/sitzung.sh"
if [ "$fall" = schreibschutz ] || [ "$fall" = voll ]; then
    command -v unshare >/dev/null || fehlt "unshare is not installed"
    unshare -m true 2>/dev/null || fehlt "no private mount namespace here (unshare -m)"
fi
[ "$fall" != fremd ] || [ "$(id -u)" = 0 ] || fehlt "a folder of another user needs root to be made"
[ "$fall" != unlesbar ] || [ "$(id -u)" != 0 ] || command -v setpriv >/dev/null ||
    fehlt "setpriv is not installed (root must run the program without passing over permissions)"
sitzung_starten 400
export XDG_STATE_HOME=$tmp/state
ordner=$XDG_STATE_HOME/weidefehde
mkdir -p "$ordner"

# A game of four computer players at the highest speed, kept at a settled point
# by the driver.
{
    echo "knopf NeuesSpiel"
    for f in ROT ORANGE GELB BLAU; do echo "name $f"; echo "farbe $f"; echo "typ Computer"; [ $f = BLAU ] || echo weiter; done
    echo starten
    echo "warte 20000"
    echo "tempo Turbo_Rinderwut"
    echo "warte 2000"
    echo "speichere $tmp/spielstand.json"
} | "$sim" skript >/dev/null || { echo "FAIL: the driver could not keep a game"; exit 1; }

fuehren() { /usr/bin/python3 "$hier/ablage.py" "$fall" "$programm" "$ordner" "$tmp/spielstand.json"; }
case $fall in
zwei) cp "$tmp/spielstand.json" "$ordner/" && fuehren ;;
sperre | fremd | unlesbar) fuehren ;;
schreibschutz)
    cp "$tmp/spielstand.json" "$ordner/"
    export -f fuehren
    export fall programm ordner tmp hier
    unshare -m --propagation private bash -c \
        'mount --bind "$ordner" "$ordner" && mount -o remount,bind,ro "$ordner" && fuehren' ;;
voll)
    export -f fuehren
    export fall programm ordner tmp hier
    unshare -m --propagation private bash -c \
        'mount -t tmpfs -o size=256k,mode=0700 weidefehde "$ordner" && cp "$tmp/spielstand.json" "$ordner/" && fuehren' ;;
*) echo "unknown case $fall"; exit 2 ;;
esac || { echo "--- program output" >&2; cat "$tmp"/programm*.log >&2 || true; exit 1; }
