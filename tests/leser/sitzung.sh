# Sourced by the tests that read the program through AT-SPI: a private X
# display (with openbox when asked), a private session bus with the AT-SPI bus
# and registry on it, and accessibility on for the program.
# sitzung_starten FIRST_DISPLAY [openbox]: sets $tmp, DISPLAY, the bus, HOME,
# XDG_RUNTIME_DIR and the Qt variables; every service ends with the script.
# A missing or failing component: the test is skipped (exit 77), but under CI
# (CI=true) that is a failure.
fehlt() {
    local test
    test=$(basename "$0")
    if [ "${CI:-}" = true ]; then
        echo "$test: $1; under CI this test must run" >&2
        exit 1
    fi
    echo "$test: skipped: $1"
    exit 77
}

sitzung_starten() {
    local befehl werkzeuge=(Xvfb xprop dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/libexec/at-spi2-registryd)
    [ "${2:-}" = openbox ] && werkzeuge+=(openbox)
    for befehl in "${werkzeuge[@]}"; do
        command -v "$befehl" >/dev/null || fehlt "$befehl is not installed"
    done
    # Debian's pyatspi loads only in the system's Python.
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fehlt "python3-pyatspi is not installed"

    tmp=$(mktemp -d)
    pids=()
    trap sitzung_beenden EXIT
    export XDG_RUNTIME_DIR=$tmp/laufzeit
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export HOME=$tmp

    . "$(dirname "${BASH_SOURCE[0]}")/../anzeige.sh"
    anzeige_starten "$1" "$tmp/xvfb.log" || fehlt "Xvfb did not start: $(cat "$tmp/xvfb.log")"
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

    if [ "${2:-}" = openbox ]; then
        openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
        pids+=($!)
        # openbox is up once it has announced itself on the root window.
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
            fehlt "openbox did not start: $(cat "$tmp/openbox.log")"
    fi

    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    export QT_QPA_PLATFORM=xcb
    export QT_ACCESSIBILITY=1
}

sitzung_beenden() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
