#!/bin/sh
# Every shipped catalog against the texts in the code, extracted afresh with
# xgettext; and the check itself refuses a catalog with a missing message or a
# broken placeholder.
# Usage: kataloge.sh SOURCE_DIR XGETTEXT [xgettext options and files...]
set -eu
quelle=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$quelle"
"$@" --output="$tmp/weidefehde.pot"
python3 po/kataloge.py "$tmp/weidefehde.pot" po/*.po

# A catalog without its first message, and one whose "{name}" is misspelt.
for po in po/*.po; do
    python3 - "$po" "$tmp" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
eintraege = text.split("\n\n")
# The header is the first entry; drop the second.
open(sys.argv[2] + "/fehlt.po", "w", encoding="utf-8").write("\n\n".join(eintraege[:1] + eintraege[2:]))
kaputt = re.sub(r'(msgstr "[^"\n]*)\{name\}', r"\1{nmae}", text, count=1)
assert kaputt != text
open(sys.argv[2] + "/kaputt.po", "w", encoding="utf-8").write(kaputt)
PY
    for falsch in fehlt kaputt; do
        if python3 po/kataloge.py "$tmp/weidefehde.pot" "$tmp/$falsch.po" >"$tmp/aus" 2>&1; then
            echo "the check passed a broken catalog ($falsch, from $po)"
            exit 1
        fi
    done
    grep -q "placeholders" "$tmp/aus" || { cat "$tmp/aus"; exit 1; }
done
echo "every catalog holds every message"
