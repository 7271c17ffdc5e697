#!/usr/bin/env bash
# Builds the Debian package into a temporary folder and checks what it holds and
# that it declares the Qt libraries it links.
set -euo pipefail
build="$1"
aus=$(mktemp -d)
trap 'rm -rf "$aus"' EXIT

(cd "$build" && cpack -G DEB -B "$aus" >/dev/null)
deb=$(ls "$aus"/*.deb)
inhalt=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/weidefehde ./usr/bin/weidefehde-sim \
         ./usr/share/applications/de.weidefehde.Weidefehde.desktop \
         ./usr/share/icons/hicolor/scalable/apps/de.weidefehde.Weidefehde.svg \
         ./usr/share/metainfo/de.weidefehde.Weidefehde.metainfo.xml; do
    grep -qx -- "$f" <<<"$inhalt" || { echo "package lacks $f"; exit 1; }
done
abh=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 fonts-comic-neue; do
    grep -q "$lib" <<<"$abh" || { echo "package does not depend on $lib: $abh"; exit 1; }
done
echo "package: ok"
