#!/usr/bin/env python3
"""Checks that every file CONTRIBUTING.md names in code quotes exists, so that its map of how work
travels through the code never sends a reader to a file that was renamed or split. A name counts
when it ends in a source or script extension and has a folder in it; it is looked for below src/
and below the checkout.

  check-contributing-paths.py [--root DIR]
"""

import argparse
import os
import re
import sys

PATTERN = re.compile(r"`([A-Za-z0-9_.\-]+(?:/[A-Za-z0-9_.\-]+)+\.(?:h|cpp|py|sh|cmake|txt|md))`")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    root = parser.parse_args().root
    with open(os.path.join(root, "CONTRIBUTING.md"), encoding="utf-8") as file:
        text = file.read()
    named = sorted(set(PATTERN.findall(text)))
    missing = [name for name in named
               if not any(os.path.exists(os.path.join(root, base, name)) for base in ("src", "."))]
    for name in missing:
        print(f"CONTRIBUTING.md names {name}, which does not exist")
    print(f"{len(named) - len(missing)} of {len(named)} named files exist")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
