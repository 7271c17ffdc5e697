#!/usr/bin/env bash
# Builds the Debian packages the distribution's way (dpkg-buildpackage with
# debhelper, from a clean copy of the source) and checks what a distribution's
# reviewer checks: lintian passes with no error and no warning on the source
# package and every binary; each package holds exactly the expected files,
# stripped, with the debug symbols in its -dbgsym package; no maintainer
# scripts; the manual pages render; the menu entry names the installed game;
# the metainfo's release notes are the changelog's.
set -euo pipefail
quelle="$2"
aus=$(mktemp -d)
trap 'rm -rf "$aus"' EXIT
fehler() { echo "paket: $*" >&2; exit 1; }

# The tests ran already in the project's own suite: the package build skips them.
bash "$quelle/scripts/paket-bauen" "$aus" nocheck >"$aus/bau.log" 2>&1 || { tail -50 "$aus/bau.log"; exit 1; }
deb=$(ls "$aus"/weidefehde_*.deb)
ddeb=$(ls "$aus"/weidefehde-dbgsym_*.*deb)
simdeb=$(ls "$aus"/weidefehde-sim_*.deb)
simddeb=$(ls "$aus"/weidefehde-sim-dbgsym_*.*deb)
dsc=$(ls "$aus"/weidefehde_*.dsc)
version=$(dpkg-deb -f "$deb" Version)

lintian --fail-on error,warning --tag-display-limit 0 "$dsc" "$deb" "$ddeb" "$simdeb" "$simddeb"

# Exactly these files, nothing else.
dateien() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort; }
vergleichen() {
    local inhalt
    inhalt=$(dateien "$1")
    [ "$inhalt" = "$2" ] || fehler "file list of $(basename "$1") differs:
$(diff <(echo "$2") <(echo "$inhalt") || true)"
}
vergleichen "$deb" "./usr/games/weidefehde
./usr/share/applications/de.weidefehde.weidefehde.desktop
./usr/share/doc/weidefehde/changelog.gz
./usr/share/doc/weidefehde/copyright
./usr/share/icons/hicolor/scalable/apps/de.weidefehde.weidefehde.svg
./usr/share/locale/en/LC_MESSAGES/weidefehde.mo
./usr/share/man/man6/weidefehde.6.gz
./usr/share/metainfo/de.weidefehde.weidefehde.metainfo.xml"
vergleichen "$simdeb" "./usr/bin/weidefehde-sim
./usr/share/doc/weidefehde-sim/changelog.gz
./usr/share/doc/weidefehde-sim/copyright
./usr/share/man/man1/weidefehde-sim.1.gz"

# Control: no maintainer scripts, the Qt libraries declared, Qt's Wayland platform
# recommended, a long description.
for paket in "$deb" "$simdeb"; do
    rm -rf "$aus/control"
    dpkg-deb -e "$paket" "$aus/control"
    for s in preinst postinst prerm postrm; do
        [ ! -e "$aus/control/$s" ] || fehler "needless maintainer script $s in $(basename "$paket")"
    done
    [ "$(dpkg-deb -f "$paket" Description | wc -l)" -gt 3 ] || fehler "no extended description"
done
abh=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6multimedia6 libqt6printsupport6 fonts-comic-neue; do
    grep -q "$lib" <<<"$abh" || fehler "does not depend on $lib: $abh"
done
grep -q qt6-wayland <<<"$(dpkg-deb -f "$deb" Recommends)" || fehler "does not recommend qt6-wayland"
# The driver needs no Qt at all.
! grep -qi qt <<<"$(dpkg-deb -f "$simdeb" Depends)" || fehler "weidefehde-sim depends on Qt"

# Installed into a private root: stripped programs, their symbols in the -dbgsym
# packages under their build ids.
wurzel="$aus/wurzel"
dpkg -x "$deb" "$wurzel"
dpkg -x "$simdeb" "$wurzel"
for d in "$ddeb" "$simddeb"; do
    dpkg -x "$d" "$aus/dbgsym"
done
for f in usr/games/weidefehde usr/bin/weidefehde-sim; do
    file "$wurzel/$f" | grep -q ', stripped' || fehler "$f is not stripped"
    readelf -d "$wurzel/$f" | grep -q 'BIND_NOW' || fehler "$f is not linked with -z now"
    id=$(readelf -n "$wurzel/$f" | awk '/Build ID/ {print $3}')
    [ -s "$aus/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fehler "no debug symbols for $f"
done

# Manual pages: both render without a warning, and hold what --help says.
for p in man6/weidefehde.6 man1/weidefehde-sim.1; do
    seite="$wurzel/usr/share/man/$p.gz"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$seite" 2>"$aus/warnungen")
    [ ! -s "$aus/warnungen" ] || fehler "man -l $p: $(cat "$aus/warnungen")"
    grep -q "^NAME" <<<"$text" || fehler "$p has no NAME"
done
sim=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$wurzel/usr/share/man/man1/weidefehde-sim.1.gz")
for stelle in SYNOPSIS "Script language:" "Exit status:" OPTIONS "zufall V1 V2" "fehler:"; do
    grep -qF -- "$stelle" <<<"$sim" || fehler "weidefehde-sim.1 lacks '$stelle'"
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
echo "package: ok ($(cd "$aus" && ls ./*.deb ./*.dsc | tr "\n" " "))"
