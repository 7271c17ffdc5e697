# The private desktop of the shell tests, scripts and benchmarks; sourced.
# The same steps as tests/hilfe/anzeige.py and XServer in tests/desktop/komponente.cpp.
#
# anzeige_starten FIRST LOG [Xvfb options]: starts Xvfb (1280 x 1024 unless the
# options give a -screen) on the first free display number from FIRST on and
# sets DISPLAY and XVFB_PID. Low numbers are left alone: a display :0 may belong
# to a desktop outside this machine's view (abstract sockets are shared with the
# host), and each caller keeps its own range so that parallel tests rarely race
# for one number (a server that loses the race ends, and the next is tried).
# WEIDEFEHDE_ANZEIGEN=FROM-TO overrides every caller's range, e.g. for several
# developers' runs on one machine.
#
# fenstermanager_starten LOG: starts openbox on $DISPLAY and waits until it
# manages the screen; sets WM_PID.
#
# Both return 1 when the component cannot start; the caller decides whether
# that skips or fails. The caller ends XVFB_PID and WM_PID.
anzeige_starten() {
    local n erster=$1 letzter=$(($1 + 59)) log=$2 bildschirm=(-screen 0 1280x1024x24)
    command -v Xvfb >/dev/null && command -v xprop >/dev/null || return 1
    shift 2
    [[ " $* " == *" -screen "* ]] && bildschirm=()
    if [[ "${WEIDEFEHDE_ANZEIGEN:-}" =~ ^([0-9]+)-([0-9]+)$ ]]; then
        erster=${BASH_REMATCH[1]} letzter=${BASH_REMATCH[2]}
    fi
    for ((n = erster; n <= letzter; n++)); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" "${bildschirm[@]}" -nolisten tcp -noreset "$@" >"$log" 2>&1 &
        XVFB_PID=$!
        # Up once it answers (a socket may be left over from a server before);
        # a server that lost the race for this number has ended by then. Without
        # -noreset the server would start over when that probe leaves, and the
        # next client could meet it in between.
        for _ in $(seq 100); do
            kill -0 "$XVFB_PID" 2>/dev/null || break
            if xprop -display ":$n" -root >/dev/null 2>&1 && sleep 0.2 && kill -0 "$XVFB_PID" 2>/dev/null; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    done
    XVFB_PID=
    return 1
}

fenstermanager_starten() {
    local log=$1
    command -v openbox >/dev/null || return 1
    openbox --sm-disable >"$log" 2>&1 &
    WM_PID=$!
    # openbox is up once it has announced itself on the root window.
    for _ in $(seq 100); do
        kill -0 "$WM_PID" 2>/dev/null || break
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.1
    done
    kill "$WM_PID" 2>/dev/null
    wait "$WM_PID" 2>/dev/null
    WM_PID=
    return 1
}
