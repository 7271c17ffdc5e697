#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs:
# both programs, a valid menu entry, the icon and valid AppStream metadata.
set -euo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fehler=0
for f in bin/weidefehde bin/weidefehde-sim \
         share/applications/de.weidefehde.Weidefehde.desktop \
         share/metainfo/de.weidefehde.Weidefehde.metainfo.xml \
         share/icons/hicolor/scalable/apps/de.weidefehde.Weidefehde.svg; do
    if [ ! -e "$prefix/$f" ]; then
        echo "missing after install: $f"
        fehler=1
    fi
done
[ "$fehler" -eq 0 ] || exit 1

desktop-file-validate "$prefix/share/applications/de.weidefehde.Weidefehde.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/de.weidefehde.Weidefehde.metainfo.xml"
grep -q '^Exec=weidefehde$' "$prefix/share/applications/de.weidefehde.Weidefehde.desktop"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/de.weidefehde.Weidefehde.svg"
"$prefix/bin/weidefehde-sim" --help >/dev/null
echo "install: ok"
