#!/usr/bin/env python3
"""Refreshes a translation catalog from the code and keeps what was translated.

Usage: refresh_catalog.py LUPDATE CATALOG.ts [LUPDATE ARGUMENTS...]

Runs lupdate over the code. A text whose context changed (a class renamed or moved, a function
moved between classes) comes back from lupdate unfinished in its new context and its old entry
goes: its translation is carried over from the old entry of the same source text, and lupdate runs
once more to write the catalog in its own layout.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def finished(catalog):
    """Source text (with its disambiguation) -> finished translation element, from catalog."""
    kept = {}
    for message in ET.parse(catalog).getroot().iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
            continue
        key = (message.findtext("source"), message.findtext("comment"), message.get("numerus"))
        kept.setdefault(key, translation)
    return kept


def main():
    lupdate, catalog, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        before = finished(catalog)
    except (OSError, ET.ParseError):
        before = {}
    run = [lupdate] + arguments + ["-ts", catalog]
    subprocess.run(run, check=True)
    tree = ET.parse(catalog)
    carried = 0
    for message in tree.getroot().iter("message"):
        translation = message.find("translation")
        if translation is None or translation.get("type") != "unfinished":
            continue
        key = (message.findtext("source"), message.findtext("comment"), message.get("numerus"))
        old = before.get(key)
        if old is None:
            continue
        message.remove(translation)
        message.append(old)
        carried += 1
    if carried:
        tree.write(catalog, encoding="utf-8", xml_declaration=True)
        subprocess.run(run, check=True)  # lupdate's own layout again
        print("%s: %d translations carried over to their texts' new contexts" % (catalog, carried))


if __name__ == "__main__":
    main()
