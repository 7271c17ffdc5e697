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

# leser_starten: speech-dispatcher with espeak-ng (its sound to libao's null
# driver) on a socket of its own, logging every text it is given to
# $tmp/speechd/speech-dispatcher.log, and Orca on this session's buses with its
# own settings, braille off and its debug log in $tmp/orca.log. Call after
# sitzung_starten and before the program starts, so that Orca sees its windows come.
leser_starten() {
    local befehl
    for befehl in speech-dispatcher /usr/lib/speech-dispatcher-modules/sd_espeak-ng espeak-ng; do
        command -v "$befehl" >/dev/null || fehlt "$befehl is not installed"
    done
    /usr/bin/python3 -c 'import orca.orca, speechd' 2>/dev/null || fehlt "orca is not installed"

    mkdir -p "$tmp/speechd/conf/modules" "$tmp/orca-prefs" "$tmp/config" "$tmp/daten" "$tmp/cache"
    export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/daten XDG_CACHE_HOME=$tmp/cache
    # libao's null driver takes the sound at once: nothing is played, nothing waits.
    echo "default_driver=null" >"$HOME/.libao"
    printf '%s\n' 'LogLevel 5' "LogDir \"$tmp/speechd\"" 'DefaultModule espeak-ng' \
        'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' 'AudioOutputMethod "libao"' \
        'DefaultLanguage "de"' >"$tmp/speechd/conf/speechd.conf"
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$tmp/speechd/conf/modules/"
    export SPEECHD_ADDRESS=unix_socket:$tmp/speechd/socket
    speech-dispatcher -s -t 0 -l 5 -L "$tmp/speechd" -C "$tmp/speechd/conf" -c unix_socket \
        -S "$tmp/speechd/socket" -P "$tmp/speechd/pid" >"$tmp/speechd/aus.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$tmp/speechd/socket" ] && break; sleep 0.1; done
    [ -S "$tmp/speechd/socket" ] || fehlt "speech-dispatcher did not start: $(cat "$tmp/speechd/aus.log")"

    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_start.py" "$tmp/orca-prefs" "$tmp/orca.log" \
        >"$tmp/orca-aus.log" 2>&1 &
    pids+=($!)
    # Orca is up once it has spoken its greeting.
    for _ in $(seq 300); do
        grep -q "Queueing message" "$tmp/speechd/speech-dispatcher.log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "Queueing message" "$tmp/speechd/speech-dispatcher.log" 2>/dev/null ||
        fehlt "Orca did not start: $(tail -n 20 "$tmp/orca-aus.log" "$tmp/orca.log" 2>/dev/null)"
}

sitzung_beenden() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
