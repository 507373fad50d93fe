#!/usr/bin/env python3
"""Prints the build targets of the test programs that a configured build tree runs in an X server
(the CTest tests labelled "x11"), one a line, so that a build can make just those."""
import json
import os
import subprocess
import sys

if len(sys.argv) != 2:
    sys.exit("usage: scripts/x-test-programs.py BUILD_DIR")
listing = subprocess.run(
    ["ctest", "--test-dir", sys.argv[1], "-L", "x11", "--show-only=json-v1"],
    check=True, capture_output=True, text=True).stdout
programs = set()
for test in json.loads(listing).get("tests", []):
    # Each runs scripts/run-under-x.sh with the test program as its first argument.
    command = test.get("command", [])
    if len(command) >= 2:
        programs.add(os.path.basename(command[1]))
if not programs:
    sys.exit("no test labelled x11 in " + sys.argv[1])
print("\n".join(sorted(programs)))
