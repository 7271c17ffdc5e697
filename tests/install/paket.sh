#!/usr/bin/env bash
# Builds the Debian package as a packager would and checks what a distribution's
# reviewer checks: lintian passes with no error and no warning; the package holds
# exactly the expected files, stripped, with the debug symbols in the -dbgsym
# package (which passes lintian too); no maintainer scripts; both manual pages
# render; the menu entry names the installed game; the metainfo's release notes
# are the changelog's.
set -euo pipefail
build="$1"
quelle="$2"
aus=$(mktemp -d)
trap 'rm -rf "$aus"' EXIT
fehler() { echo "paket: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$aus") >"$aus/cpack.log" 2>&1 || { cat "$aus/cpack.log"; exit 1; }
deb=$(ls "$aus"/weidefehde_*.deb)
ddeb=$(ls "$aus"/weidefehde-dbgsym_*.ddeb)
version=$(dpkg-deb -f "$deb" Version)

lintian --fail-on error,warning --tag-display-limit 0 "$deb" "$ddeb"

# Exactly these files, nothing else.
erwartet="./usr/games/weidefehde
./usr/games/weidefehde-sim
./usr/share/applications/de.weidefehde.weidefehde.desktop
./usr/share/doc/weidefehde/changelog.gz
./usr/share/doc/weidefehde/copyright
./usr/share/icons/hicolor/scalable/apps/de.weidefehde.weidefehde.svg
./usr/share/locale/en/LC_MESSAGES/weidefehde.mo
./usr/share/man/man6/weidefehde-sim.6.gz
./usr/share/man/man6/weidefehde.6.gz
./usr/share/metainfo/de.weidefehde.weidefehde.metainfo.xml"
inhalt=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$inhalt" = "$erwartet" ] || fehler "file list differs:
$(diff <(echo "$erwartet") <(echo "$inhalt") || true)"

# Control: no maintainer scripts, the Qt libraries declared, Qt's Wayland platform
# recommended, a long description.
dpkg-deb -e "$deb" "$aus/control"
for s in preinst postinst prerm postrm; do
    [ ! -e "$aus/control/$s" ] || fehler "needless maintainer script $s"
done
abh=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 fonts-comic-neue; do
    grep -q "$lib" <<<"$abh" || fehler "does not depend on $lib: $abh"
done
grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)" || fehler "does not recommend qt6-wayland"
[ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3 ] || fehler "no extended description"

# Installed into a private root: stripped programs, their symbols in the -dbgsym
# package under their build ids.
wurzel="$aus/wurzel"
dpkg -x "$deb" "$wurzel"
dpkg -x "$ddeb" "$aus/dbgsym"
(cd "$aus/dbgsym" && md5sum --quiet -c <(dpkg-deb -I "$ddeb" md5sums)) || fehler "dbgsym md5sums"
for f in usr/games/weidefehde usr/games/weidefehde-sim; do
    file "$wurzel/$f" | grep -q ', stripped' || fehler "$f is not stripped"
    id=$(readelf -n "$wurzel/$f" | awk '/Build ID/ {print $3}')
    [ -s "$aus/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fehler "no debug symbols for $f"
done

# Manual pages: both render without a warning, and hold what --help says.
for p in weidefehde weidefehde-sim; do
    seite="$wurzel/usr/share/man/man6/$p.6.gz"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$seite" 2>"$aus/warnungen")
    [ ! -s "$aus/warnungen" ] || fehler "man -l $p: $(cat "$aus/warnungen")"
    grep -q "^NAME" <<<"$text" || fehler "$p.6 has no NAME"
done
sim=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$wurzel/usr/share/man/man6/weidefehde-sim.6.gz")
for stelle in SYNOPSIS "Script language:" "Exit status:" OPTIONS "zufall V1 V2" "fehler:"; do
    grep -qF -- "$stelle" <<<"$sim" || fehler "weidefehde-sim.6 lacks '$stelle'"
done
spiel=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$wurzel/usr/share/man/man6/weidefehde.6.gz")
grep -qF -- "--help" <<<"$spiel" || fehler "weidefehde.6 lacks --help"
env LANGUAGE= LC_ALL=C.UTF-8 "$wurzel/usr/games/weidefehde" --help | grep -q '^Aufruf: weidefehde' ||
    fehler "weidefehde --help"
# The catalogs the package carries are found below its prefix.
env LANGUAGE=en LC_ALL=C.UTF-8 "$wurzel/usr/games/weidefehde" --help | grep -q '^Usage: weidefehde' ||
    fehler "weidefehde --help in English"

# Menu entry and metainfo.
eintrag="$wurzel/usr/share/applications/de.weidefehde.weidefehde.desktop"
meta="$wurzel/usr/share/metainfo/de.weidefehde.weidefehde.metainfo.xml"
desktop-file-validate "$eintrag"
grep -qx 'Exec=/usr/games/weidefehde' "$eintrag" || fehler "menu entry: $(grep Exec "$eintrag")"
appstreamcli validate --pedantic --no-net "$meta" >/dev/null
grep -q "<release version=\"$version\"" "$meta" || fehler "metainfo has no release $version"
grep -q '^Comment\[en\]=' "$eintrag" || fehler "menu entry has no English comment"
grep -q '<summary xml:lang="en">' "$meta" || fehler "metainfo has no English summary"

# The newest changelog entry's items are the release notes of that release.
aenderungen=$(zcat "$wurzel/usr/share/doc/weidefehde/changelog.gz" |
    awk 'NR > 1 && /^ -- / {exit} /^  \* / {if (s) print s; s = substr($0, 5); next}
         /^    / {sub(/^ +/, ""); s = s " " $0} END {if (s) print s}')
notizen=$(python3 - "$meta" "$version" <<'PY'
import sys, xml.etree.ElementTree as ET
for r in ET.parse(sys.argv[1]).getroot().iter('release'):
    if r.get('version') == sys.argv[2]:
        # The German original; the translations merged from the catalogs stand beside it.
        for li in r.iter('li'):
            if li.get('{http://www.w3.org/XML/1998/namespace}lang') is None:
                print(' '.join(li.text.split()))
PY
)
[ "$aenderungen" = "$notizen" ] || fehler "release notes differ from the changelog:
$(diff <(echo "$aenderungen") <(echo "$notizen") || true)"

# Every screenshot the metainfo names is one of ours, at the size it states.
python3 - "$meta" <<'PY' | while read -r name breite hoehe; do
import sys, xml.etree.ElementTree as ET
for b in ET.parse(sys.argv[1]).getroot().iter('image'):
    print(b.text.rsplit('/', 1)[1], b.get('width'), b.get('height'))
PY
    [ -e "$quelle/docs/$name" ] || fehler "screenshot $name is not in docs/"
    file "$quelle/docs/$name" | grep -q "$breite x $hoehe" || fehler "screenshot $name is not $breite x $hoehe"
done
echo "package: ok ($(basename "$deb"), $(basename "$ddeb"))"
