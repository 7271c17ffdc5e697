#!/usr/bin/env bash
# Resource budget of the real program against a minimal Qt Widgets program
# built by the same CMake: start-up to the first window on screen, peak memory
# once the board window shows, and CPU used per minute of a running demo.
# Start-up is noisy on a small machine: it is measured several times, the two
# programs taking turns, and the medians are compared.
# Usage: bench/ressourcen.sh [build dir] [demo seconds] [start-up rounds]
set -euo pipefail
build=${1:-build}
sekunden=${2:-60}
runden=${3:-7}
protokoll=$(mktemp)
XVFB_PID=
# Wait for the server to go, so that a next run finds the display free.
trap '[ -n "$XVFB_PID" ] && kill $XVFB_PID 2>/dev/null; wait $XVFB_PID 2>/dev/null; rm -f "$protokoll"' EXIT
. "$(dirname "$0")/../tests/hilfe/anzeige.sh"
anzeige_starten 400 "$protokoll" || { echo "Xvfb did not start: $(cat "$protokoll")" >&2; exit 1; }

# Milliseconds from exec to a visible window with the given name.
bis_sichtbar() { # program, window name
    local start ende pid
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    pid=$!
    local bis=$((start + 20000000000))
    until xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
        [ "$(date +%s%N)" -lt "$bis" ] || { echo "no window '$2' within 20 s" >&2; exit 1; }
        sleep 0.005
    done
    ende=$(date +%s%N)
    echo "$pid $(((ende - start) / 1000000))"
}

# Peak resident memory (VmHWM) in KiB.
spitze() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

# CPU ticks (user + system) so far.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

messen() { # program, window name -> "start_ms peak_kib cpu_percent"
    local pid ms t0 t1 hz
    read -r pid ms < <(bis_sichtbar "$1" "$2")
    sleep 3 # the board window shows after the splash
    local kib
    kib=$(spitze "$pid")
    sleep 9 # the demo starts ten seconds after start-up
    hz=$(getconf CLK_TCK)
    t0=$(ticks "$pid")
    sleep "$sekunden"
    t1=$(ticks "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$ms $kib $(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$sekunden" \
        'BEGIN {printf "%.2f", 100 * d / hz / s}')"
}

# Start-up alone: start, wait for the window, stop.
nur_start() { # program, window name -> ms
    local pid ms
    read -r pid ms < <(bis_sichtbar "$1" "$2")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$ms"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

m_reihe=() w_reihe=()
for ((i = 0; i < runden; i++)); do
    m_reihe+=("$(nur_start "$build/minimal-qt" "Minimal")")
    w_reihe+=("$(nur_start "$build/weidefehde" "Rinderwutgame")")
done
echo "start-up runs (ms): minimal ${m_reihe[*]}; weidefehde ${w_reihe[*]}"
m_ms=$(printf '%s\n' "${m_reihe[@]}" | median)
w_ms=$(printf '%s\n' "${w_reihe[@]}" | median)

read -r _ m_kib m_cpu < <(messen "$build/minimal-qt" "Minimal")
read -r _ w_kib w_cpu < <(messen "$build/weidefehde" "Rinderwutgame")

printf '%-30s %12s %12s %8s\n' "" "minimal" "weidefehde" "ratio"
printf '%-30s %12s %12s %8s\n' "start to window, median (ms)" "$m_ms" "$w_ms" \
    "$(awk -v a="$w_ms" -v b="$m_ms" 'BEGIN {printf "%.2f", a / b}')"
printf '%-30s %12s %12s %8s\n' "peak memory (KiB)" "$m_kib" "$w_kib" \
    "$(awk -v a="$w_kib" -v b="$m_kib" 'BEGIN {printf "%.2f", a / b}')"
printf '%-30s %12s %12s\n' "CPU of one core (%)" "$m_cpu" "$w_cpu"
