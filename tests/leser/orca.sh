#!/usr/bin/env bash
# A blind player's game with the screen reader itself: Orca on a private
# session (Xvfb with openbox, session bus, AT-SPI bus and registry), speaking
# through a private speech-dispatcher with espeak-ng. orca_spiel.py plays by
# key presses alone and checks what Orca hands to speech-dispatcher.
# Part one starts the program afresh: speed window, instructions, the demo,
# the setup, the roll-off and the first turns. Part two resumes a game the
# driver arranged (the same rules, a fixed seed), played to its end.
# With DRIVER --passwort it plays neither: the network mark opens "Konto im
# Netz" (no account is saved), a password is typed, and Orca must say the
# field's name but no character of it.
# Usage: orca.sh PROGRAM DRIVER|--passwort [TRANSCRIPT]. Exit 77 (skip) when a
# component is missing, but under CI (CI=true) that is a failure.
set -euo pipefail
# The game in its original German and Orca with its own English words, which
# the rows match, whatever language the desktop running the test has.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES

programm=$1
treiber=$2
hier=$(cd "$(dirname "$0")" && pwd)
mitschrift=${3:-}

. "$hier/sitzung.sh"
sitzung_starten 520 openbox
command -v xdotool >/dev/null || fehlt "xdotool is not installed"
leser_starten
export XDG_STATE_HOME=$tmp/zustand
mkdir -p "$XDG_STATE_HOME/weidefehde"
: >"$tmp/mitschrift.txt"

spielen() {
    local teil=$1 rc=0
    "$programm" >"$tmp/programm-$teil.log" 2>&1 &
    local pid=$!
    pids+=("$pid")
    /usr/bin/python3 "$hier/orca_spiel.py" "$tmp/speechd/speech-dispatcher.log" "$tmp/mitschrift.txt" \
        "$teil" || rc=$?
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ $rc -ne 0 ]; then
        echo "--- program output" >&2
        cat "$tmp/programm-$teil.log" >&2
        echo "--- Orca's last lines" >&2
        tail -n 40 "$tmp/orca.log" >&2
    fi
    return $rc
}

rc=0
if [ "$treiber" = --passwort ]; then
    spielen passwort || rc=1
    [ -n "$mitschrift" ] && cp "$tmp/mitschrift.txt" "$mitschrift"
    exit $rc
fi
spielen setup || rc=1

# The arranged game: Anna (human, red) and Bert (computer, blue), cows near the
# sack, the event field and each other, at normal speed (slower would not
# change the game, faster timers would let the load of the machine change it).
"$treiber" skript >/dev/null <<SKRIPT || fehlt "the driver could not arrange the game"
seed 40
knopf NeuesSpiel
name Anna
farbe ROT
weiter
name Bert
typ Computer
farbe BLAU
starten
$(cat "$hier/partie.txt")
speichere $XDG_STATE_HOME/weidefehde/spielstand.json
SKRIPT
spielen partie || rc=1

[ -n "$mitschrift" ] && cp "$tmp/mitschrift.txt" "$mitschrift"
exit $rc
