#!/usr/bin/env python3
"""Checks that no two product files call each other.

A unit is a header with its source file (X.h and X.cpp) below src/ or apps/, tests/ folders
excluded. Two units call each other when each includes the other's header: then neither can be
read, built or tested without the other, and the pair is one object in two files. Every such pair
is printed; those in the allow-list below are printed as "known" and accepted, the others make the
check fail. An allow-list entry that no longer names a pair fails too, so the list only shrinks.

  check-file-cycles.py [--root DIR]
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)

# "unit unit" (sorted, relative to src/ without the extension) -> why the two still include each
# other.
KNOWN = {
}


def units(root):
    """Yields (unit, file) for every product header and source below src/ and apps/."""
    for top in ("src", "apps"):
        base = os.path.join(root, top)
        for folder, subfolders, files in os.walk(base):
            subfolders[:] = [name for name in subfolders if name != "tests"]
            for name in files:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    relative = os.path.relpath(path, os.path.join(root, "src"))
                    yield os.path.splitext(relative)[0], path


def resolve(root, including, header):
    """The unit an include names: below src/ as the build's include path has it, else beside the
    including file."""
    src = os.path.join(root, "src")
    for base in (src, os.path.dirname(including)):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.exists(candidate):
            return os.path.splitext(os.path.relpath(candidate, src))[0]
    return None


def pairs(root):
    includes = defaultdict(set)
    for unit, path in units(root):
        with open(path, encoding="utf-8", errors="replace") as text:
            for header in INCLUDE.findall(text.read()):
                target = resolve(root, path, header)
                if target and target != unit:
                    includes[unit].add(target)
    found = set()
    for unit, targets in includes.items():
        for target in targets:
            if unit in includes.get(target, ()):
                found.add(" ".join(sorted((unit, target))))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    arguments = parser.parse_args()
    found = pairs(os.path.abspath(arguments.root))
    failed = False
    for pair in sorted(found):
        if pair in KNOWN:
            print(f"known: {pair} ({KNOWN[pair]})")
        else:
            print(f"include each other: {pair}")
            failed = True
    for pair in sorted(set(KNOWN) - found):
        print(f"allow-list entry no longer a pair, remove it: {pair}")
        failed = True
    print(f"check-file-cycles: {len(found)} pairs, {len(found & set(KNOWN))} known")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
