# Sourced by the shell tests that need a private X display.
# anzeige_starten FIRST LOG: starts Xvfb on the first free display number from
# FIRST on and sets DISPLAY and XVFB_PID. Low numbers are left alone: a display
# :0 may belong to a desktop outside this machine's view (abstract sockets are
# shared with the host), and each test keeps its own range so that parallel
# tests do not race for one number.
anzeige_starten() {
    local n erster=$1 log=$2
    command -v xprop >/dev/null || return 1
    shift 2
    for ((n = erster; n < erster + 60; n++)); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" >"$log" 2>&1 &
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
