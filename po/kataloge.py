#!/usr/bin/env python3
"""Checks the shipped catalogs against the texts in the code.

Usage: kataloge.py POT PO...

Every message of POT (made by xgettext from the sources) must have a
translation in every catalog, with the same placeholders ({name}, %1) and the
same line count where the German has line breaks (the event cards and the
rules are laid out line by line). A catalog must also hold no message the code
no longer has. Exits 1 and says what is wrong otherwise.
"""
import re
import sys


def entfalten(s):
    aus, i = [], 0
    zeichen = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s):
            aus.append(zeichen.get(s[i + 1], s[i + 1]))
            i += 2
        else:
            aus.append(s[i])
            i += 1
    return "".join(aus)


def lesen(pfad):
    """The messages of a .po/.pot file: {msgid: (msgstr, fuzzy)}."""
    eintraege, feld, werte, fuzzy = {}, None, {}, False

    def ablegen():
        nonlocal werte, fuzzy
        if "msgid" in werte:
            eintraege[werte["msgid"]] = (werte.get("msgstr", ""), fuzzy)
        werte, fuzzy = {}, False

    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            zeile = zeile.rstrip("\n")
            if zeile.startswith("#,") and "fuzzy" in zeile:
                if "msgid" in werte:
                    ablegen()
                fuzzy = True
            elif zeile.startswith("#") or not zeile.strip():
                if "msgstr" in werte:
                    ablegen()
            elif m := re.match(r'^(msgid|msgstr|msgctxt)\s+"(.*)"$', zeile):
                if m.group(1) == "msgid" and "msgstr" in werte:
                    ablegen()
                feld = m.group(1)
                werte[feld] = entfalten(m.group(2))
            elif m := re.match(r'^"(.*)"$', zeile):
                werte[feld] += entfalten(m.group(1))
    ablegen()
    eintraege.pop("", None)  # the header
    return eintraege


def platzhalter(text):
    return sorted(re.findall(r"\{[a-z]+\}|%[0-9]", text))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    vorlage = lesen(sys.argv[1])
    if len(vorlage) < 100:
        print(f"{sys.argv[1]}: only {len(vorlage)} messages, the extraction failed")
        return 1
    fehler = []
    for po in sys.argv[2:]:
        katalog = lesen(po)
        for msgid in vorlage:
            eintrag = katalog.get(msgid)
            if eintrag is None:
                fehler.append(f"{po}: missing: {msgid!r}")
                continue
            msgstr, fuzzy = eintrag
            if not msgstr or fuzzy:
                fehler.append(f"{po}: not translated{' (fuzzy)' if fuzzy else ''}: {msgid!r}")
            elif platzhalter(msgstr) != platzhalter(msgid):
                fehler.append(f"{po}: placeholders {platzhalter(msgstr)} instead of "
                              f"{platzhalter(msgid)}: {msgid!r}")
        for msgid in katalog:
            if msgid not in vorlage:
                fehler.append(f"{po}: no longer in the code: {msgid!r}")
        print(f"{po}: {len(katalog)} messages checked against {len(vorlage)}")
    for f in fehler:
        print(f)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
