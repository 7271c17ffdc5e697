#!/usr/bin/env bash
# Plays the setup, the roll-off and several turns by screen reader alone: a
# private session bus with the AT-SPI bus and registry, the program under Xvfb
# with accessibility on, read and driven with pyatspi (leser.py).
# Usage: leser.sh PROGRAM. Exit 77 (skip) when a component is missing, but
# under CI (CI=true) that is a failure.
set -euo pipefail

programm=$1
hier=$(cd "$(dirname "$0")" && pwd)

fehlt() {
    if [ "${CI:-}" = true ]; then
        echo "leser.sh: $1; under CI this test must run" >&2
        exit 1
    fi
    echo "leser.sh: skipped: $1"
    exit 77
}

for befehl in Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd; do
    command -v "$befehl" >/dev/null || fehlt "$befehl is not installed"
done
# Debian's pyatspi loads only in the system's Python.
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fehlt "python3-pyatspi is not installed"

tmp=$(mktemp -d)
pids=()
aufraeumen() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap aufraeumen EXIT

export XDG_RUNTIME_DIR=$tmp/laufzeit
mkdir -m 700 "$XDG_RUNTIME_DIR"
export HOME=$tmp

# A display of our own.
. "$hier/../anzeige.sh"
anzeige_starten 200 "$tmp/xvfb.log" || fehlt "Xvfb did not start: $(cat "$tmp/xvfb.log")"
pids+=("$XVFB_PID")

# A session bus of our own, and the accessibility bus and registry on it.
dbus-daemon --session --nofork --print-address=4 4>"$tmp/bus" 2>"$tmp/dbus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/bus" ] && break; sleep 0.1; done
[ -s "$tmp/bus" ] || fehlt "dbus-daemon did not start: $(cat "$tmp/dbus.log")"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$tmp/bus")
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$tmp/launcher.log" &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || fehlt "the AT-SPI bus did not start: $(cat "$tmp/launcher.log")"
/usr/libexec/at-spi2-registryd 2>"$tmp/registry.log" &
pids+=($!)

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export QT_QPA_PLATFORM=xcb
export QT_ACCESSIBILITY=1
"$programm" >"$tmp/programm.log" 2>&1 &
pids+=($!)

if ! /usr/bin/python3 "$hier/leser.py"; then
    echo "--- program output" >&2
    cat "$tmp/programm.log" >&2
    exit 1
fi
