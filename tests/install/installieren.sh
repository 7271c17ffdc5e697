#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# the game in the games directory and its driver with the other programs, a valid menu entry that names the
# installed game, the icon, valid AppStream metadata and the manual pages.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fehler=0
for f in games/weidefehde bin/weidefehde-sim \
         share/applications/de.weidefehde.weidefehde.desktop \
         share/metainfo/de.weidefehde.weidefehde.metainfo.xml \
         share/icons/hicolor/scalable/apps/de.weidefehde.weidefehde.svg \
         share/man/man6/weidefehde.6 share/man/man1/weidefehde-sim.1; do
    if [ ! -e "$prefix/$f" ]; then
        echo "missing after install: $f"
        fehler=1
    fi
done
[ "$fehler" -eq 0 ] || exit 1

desktop-file-validate "$prefix/share/applications/de.weidefehde.weidefehde.desktop"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/de.weidefehde.weidefehde.metainfo.xml"
grep -qx "Exec=$prefix/games/weidefehde" "$prefix/share/applications/de.weidefehde.weidefehde.desktop"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/de.weidefehde.weidefehde.svg"
"$prefix/bin/weidefehde-sim" --help >/dev/null
"$prefix/games/weidefehde" --help >/dev/null
echo "install: ok"
