#!/bin/bash
# The program takes its language from the desktop the usual way: LANGUAGE,
# LC_ALL, LC_MESSAGES, LANG; German where no catalog matches, and under the
# plain C locale (where gettext ignores LANGUAGE). Read from its --help.
# Usage: desktop.sh PROGRAM
set -euo pipefail
programm=$1
for l in en_GB.utf8 de_DE.utf8; do
    if ! locale -a | grep -qix "$l"; then
        if [ "${CI:-}" = true ]; then
            echo "the locale $l is missing (scripts/install-deps generates it); under CI this test must run" >&2
            exit 1
        fi
        echo "skipped: the locale $l is missing (scripts/install-deps generates it)"
        exit 77
    fi
done

fehler=0
pruefe() {
    local erwartet=$1
    shift
    local erste
    erste=$(env -i PATH="$PATH" "$@" "$programm" --help | head -n1)
    case "$erwartet:$erste" in
    en:Usage:*|de:Aufruf:*) echo "ok  $* -> $erste" ;;
    *) echo "BAD $* -> $erste (expected $erwartet)"; fehler=1 ;;
    esac
}
pruefe en LANG=en_GB.UTF-8
pruefe de LANG=de_DE.UTF-8
pruefe de
pruefe en LANG=de_DE.UTF-8 LANGUAGE=en
pruefe en LANG=de_DE.UTF-8 LC_MESSAGES=en_GB.UTF-8
pruefe de LANG=en_GB.UTF-8 LC_MESSAGES=de_DE.UTF-8
pruefe en LANG=de_DE.UTF-8 LC_MESSAGES=de_DE.UTF-8 LC_ALL=en_GB.UTF-8
pruefe de LANG=en_GB.UTF-8 LANGUAGE=de
pruefe en LANG=en_GB.UTF-8 LANGUAGE=fr:en
pruefe de LANG=C LANGUAGE=en
pruefe en LANG=C.UTF-8 LANGUAGE=en
pruefe de LANG=fr_FR.UTF-8
exit $fehler
