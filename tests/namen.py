#!/usr/bin/python3
"""Every CTest test of a build tree has a label and a readable name.

A name is readable when `ctest -R` can pick it and it is the same in every
build: letters, digits and `_ . / - < >` only (a parameter printed as raw
bytes holds a pointer and spaces)."""
import json
import re
import subprocess
import sys

ctest, baum = sys.argv[1], sys.argv[2]
liste = json.loads(subprocess.run([ctest, "--test-dir", baum, "--show-only=json-v1"],
                                  check=True, capture_output=True, text=True).stdout)
fehler = []
namen = set()
for test in liste["tests"]:
    name = test["name"]
    eigenschaften = {e["name"]: e["value"] for e in test.get("properties", [])}
    if not re.fullmatch(r"[A-Za-z0-9_./<>-]+", name):
        fehler.append(f"unreadable name: {name[:120]}")
    if name in namen:
        fehler.append(f"name twice: {name}")
    namen.add(name)
    if not eigenschaften.get("LABELS"):
        fehler.append(f"no label: {name}")
for f in fehler:
    print(f)
print(f"{len(liste['tests'])} tests, {len(fehler)} faults")
sys.exit(1 if fehler or not liste["tests"] else 0)
