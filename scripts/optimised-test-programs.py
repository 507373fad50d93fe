#!/usr/bin/env python3
"""Prints the build targets of the test programs that the optimised build runs, one a line, so that
a build can make just those: the CTest tests labelled "x11" (run in an X server) and "optimised"
(they need the programs' own allocator, which the sanitizer build replaces)."""
import json
import os
import subprocess
import sys

if len(sys.argv) != 2:
    sys.exit("usage: scripts/optimised-test-programs.py BUILD_DIR")
listing = subprocess.run(
    ["ctest", "--test-dir", sys.argv[1], "-L", "^(x11|optimised)$", "--show-only=json-v1"],
    check=True, capture_output=True, text=True).stdout
programs = set()
for test in json.loads(listing).get("tests", []):
    command = test.get("command", [])
    # The X server's tests run scripts/run-under-x.sh with the test program as its first argument.
    if len(command) >= 2 and os.path.basename(command[0]) == "run-under-x.sh":
        programs.add(os.path.basename(command[1]))
    elif command:
        programs.add(os.path.basename(command[0]))
    else:
        # A program not built yet has no command to show: such a test is named after its target.
        programs.add(test["name"])
if not programs:
    sys.exit("no test labelled x11 or optimised in " + sys.argv[1])
print("\n".join(sorted(programs)))
