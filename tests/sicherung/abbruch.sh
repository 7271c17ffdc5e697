#!/bin/bash
# Kills the real program (kill -9) at random moments of a running game of four
# computer players, several times. Each restart must offer the game, and the
# board it resumes must equal the settled point kept before the kill.
# Usage: abbruch.sh BUILD_DIR [ROUNDS]
set -u
build=$1
runden=${2:-5}
programm="$build/src/fenster/weidefehde"
[ -x "$programm" ] || programm=$(find "$build" -name weidefehde -type f -perm -u+x | head -1)
sim="$build/tools/weidefehde-sim"
[ -x "$sim" ] || sim=$(find "$build" -name weidefehde-sim -type f -perm -u+x | head -1)

ueberspringen() {
    if [ "${CI:-}" = true ]; then echo "FAIL (under CI a skip is a failure): $1"; exit 1; fi
    echo "SKIP: $1"; exit 77
}
for w in Xvfb xprop xdotool python3; do command -v $w >/dev/null || ueberspringen "$w is not installed"; done

tmp=$(mktemp -d)
pid=
xvfb=
aufraeumen() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap aufraeumen EXIT
. "$(dirname "$0")/../hilfe/anzeige.sh"
anzeige_starten 260 "$tmp/xvfb.log" || ueberspringen "Xvfb did not start: $(cat "$tmp/xvfb.log")"
xvfb=$XVFB_PID
export QT_QPA_PLATFORM=xcb XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp"

# A game of four computer players, kept at a settled point by the driver.
mkdir -p "$tmp/state/weidefehde"
datei="$tmp/state/weidefehde/spielstand.json"
{
    echo "knopf NeuesSpiel"
    for f in ROT ORANGE GELB BLAU; do echo "name $f"; echo "farbe $f"; echo "typ Computer"; [ $f = BLAU ] || echo weiter; done
    echo starten
    echo "warte 30000"
    echo "speichere $datei"
} | "$sim" skript >/dev/null || { echo "FAIL: the driver could not keep a game"; exit 1; }

# The board and the players of a saved game, as one line.
brett() {
    python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["felder"], [(p["Name"],p["Spielzuege"],p["Rauswuerfe"]) for p in d["Spieler"]], d["zaehler"]["aktSpieler"])' "$1"
}

# Waits for the question box (the application title) and answers it with Enter,
# which is Yes, its default.
beantworten() {
    local box=
    for i in $(seq 100); do
        box=$(xdotool search --onlyvisible --name '^WEIDEFEHDE$' 2>/dev/null | head -1)
        if [ -n "$box" ]; then
            # Without a window manager nothing gets the focus: the key goes to the box.
            sleep 0.2
            xdotool key --window "$box" Return
            return 0
        fi
        sleep 0.1
    done
    return 1
}

for runde in $(seq "$runden"); do
    vorher=$(brett "$datei") || { echo "FAIL: round $runde: the kept game is unreadable"; exit 1; }
    printf 'lade %s\n' "$datei" | "$sim" skript >/dev/null 2>"$tmp/lade.txt" ||
        { echo "FAIL: round $runde: the kept game is refused: $(cat "$tmp/lade.txt")"; exit 1; }
    knoten=$(stat -c %i "$datei")
    "$programm" >"$tmp/programm.log" 2>&1 &
    pid=$!
    beantworten || { echo "FAIL: round $runde: no question offered the interrupted game"; exit 1; }
    # The first computer move takes seconds; the resumed game is kept at once
    # (a new file renamed over the old one).
    for i in $(seq 30); do [ "$(stat -c %i "$datei")" != "$knoten" ] && break; sleep 0.1; done
    [ "$(stat -c %i "$datei")" != "$knoten" ] ||
        { echo "FAIL: round $runde: the resumed game was not kept anew"; cat "$tmp/programm.log"; ls -la "$tmp/state/weidefehde"; exit 1; }
    nachher=$(brett "$datei")
    if [ "$vorher" != "$nachher" ]; then
        echo "FAIL: round $runde: the resumed board differs from the kept one"
        echo "kept:    $vorher"; echo "resumed: $nachher"; exit 1
    fi
    # Play on for a random while, then pull the plug.
    sleep "$((1 + RANDOM % 4)).$((RANDOM % 10))"
    kill -9 "$pid"; wait "$pid" 2>/dev/null; pid=
    [ -f "$datei" ] || { echo "FAIL: round $runde: the kill left no kept game"; exit 1; }
done
printf 'lade %s\n' "$datei" | "$sim" skript >/dev/null 2>"$tmp/lade.txt" ||
    { echo "FAIL: the last kept game is refused: $(cat "$tmp/lade.txt")"; exit 1; }
echo "OK: $runden kills, each restart offered the game and resumed the kept board"
