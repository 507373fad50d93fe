#!/usr/bin/env python3
"""Checks that every callback and service the product declares is set by the product itself.

A product class offers hooks as public `std::function` members, and a module's services as the
members of a `struct ...Services`; a hook that only tests assign is one the running program never
fills, so whatever it stands for works in the tests and nowhere else. Every such member (private
`m_` members aside) must be assigned somewhere outside the tests: `x.name = ...`, `x->name = ...`,
`{.name = ...}` or a constructor's `name(...)`, matched by the member's name. The members below are the known exceptions, each
with the reason the program leaves it alone; an exception that no longer applies fails the check
too, so the list only shrinks.

  check-callback-wiring.py [--source DIR] [--programs DIR]
"""

import argparse
import os
import re
import sys

# member (as "header path below the source folder:name") -> why the program does not set it.
EXCEPTIONS = {
    "OrvaneAppKitWidgets/Shell/OrvaneApplication.h:quit":
        "an override for a run inside another process; the program ends with QApplication::quit",
    "OrvaneAppKit/Application/ScriptsMenuController.h:scriptsFolder":
        "an override of the standard scripts folder, which the program uses",
    "OrvaneAppKit/Application/ScriptsMenuController.h:isSampleCurrent":
        "an override of the digest comparison, which the program uses",
    "OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.h:templateData":
        "an override of the bundle's preview template, which the program uses",
    "OrvaneAppKit/PreviewControl/SymbolTokenRules.h:isValid":
        "set positionally where the system's catalogue is made (SymbolNameCatalog::system)",
    "OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.h:bundleRoot":
        "an override of the folder below the system's temporary one, which the program uses",
    "OrvaneAppKit/ViewModel/OrvaneViewModel.h:preferences":
        "the canvas preferences of the standard settings when none, which are the program's own",
}

FUNCTION_MEMBER = re.compile(r">\s*(\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*(?://.*)?$")
SERVICES_OPEN = re.compile(r"^\s*struct\s+\w*Services\s*\{\s*$")
PLAIN_MEMBER = re.compile(r"^\s*[\w:<>,\s*&]+?[\s*&>](\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*(?://.*)?$")


def is_test(path):
    parts = path.split(os.sep)
    return "tests" in parts or "support" in parts


def declared_members(relative, text):
    """Yields (line, name) of the hooks the header declares."""
    lines = text.split("\n")
    in_services = 0
    index = 0
    while index < len(lines):
        line = lines[index]
        stripped = line.strip()
        if SERVICES_OPEN.match(line):
            in_services = 1
            index += 1
            continue
        if in_services:
            in_services += line.count("{") - line.count("}")
            if in_services <= 0:
                in_services = 0
                index += 1
                continue
            # Members of a Services struct, whatever their type; nested types and functions aside.
            if in_services == 1 and not stripped.startswith(("//", "using", "static", "friend")) \
                    and ("(" not in stripped.split("=")[0] or stripped.startswith("std::function<")):
                statement, end = join_statement(lines, index)
                match = PLAIN_MEMBER.match(statement) or FUNCTION_MEMBER.search(statement)
                if match and not match.group(1).startswith("m_"):
                    yield index + 1, match.group(1)
                index = end + 1
                continue
            index += 1
            continue
        if stripped.startswith(("//", "using", "return", "static", "virtual", "typedef", "#")):
            index += 1
            continue
        if stripped.startswith("std::function<"):
            statement, end = join_statement(lines, index)
            if not re.search(r"\)\s*(const)?\s*(override)?\s*;\s*$", statement):
                match = FUNCTION_MEMBER.search(statement)
                if match and not match.group(1).startswith("m_"):
                    yield index + 1, match.group(1)
            index = end + 1
            continue
        index += 1


def join_statement(lines, start):
    statement = lines[start].strip()
    end = start
    while not statement.rstrip().endswith(";") and end + 1 < len(lines) and end - start < 6:
        end += 1
        statement += " " + lines[end].strip()
    return statement, end


ASSIGNMENTS = re.compile(
    r"(?:\.|->)(\w+)\s*=(?!=)"  # x.name = ..., x->name = ..., {.name = ...}
    r"|^\s*(\w+)\s*=(?!=)"  # name = ... in a member function
    r"|^\s*[:,]\s*(\w+)\s*[({]",  # a constructor's initialiser
    re.MULTILINE,
)


def assigned_names(texts):
    """The names the texts assign to, in any of the ways above."""
    names = set()
    for text in texts:
        for match in ASSIGNMENTS.finditer(text):
            names.add(match.group(1) or match.group(2) or match.group(3))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser.add_argument("--source", default=os.path.join(top, "src"), help="the libraries' sources")
    parser.add_argument("--programs", default=os.path.join(top, "apps"), help="the programs' sources")
    arguments = parser.parse_args()

    # Headers are named below their own folder; the programs only assign.
    texts = {}
    for root in (arguments.source, arguments.programs):
        root = os.path.normpath(root)
        for folder, _, names in os.walk(root):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(folder, name)
                    key = os.path.relpath(path, root)
                    if root != os.path.normpath(arguments.source):
                        key = os.path.join("..", os.path.basename(root), key)
                    with open(path, encoding="utf-8", errors="replace") as stream:
                        texts[key] = stream.read()
    product = {path: text for path, text in texts.items() if not is_test(path)}
    tests = {path: text for path, text in texts.items() if is_test(path)}

    set_by_program = assigned_names(product.values())
    set_by_tests = assigned_names(tests.values())
    failures = 0
    used_exceptions = set()
    for header, text in sorted(product.items()):
        if not header.endswith(".h"):
            continue
        for line, name in declared_members(header, text):
            if name in set_by_program:
                continue
            if name not in set_by_tests:
                continue  # nobody assigns it: an optional hook, not one only tests fill
            key = f"{header}:{name}"
            if key in EXCEPTIONS:
                used_exceptions.add(key)
                print(f"known: {header}:{line}: {name}: {EXCEPTIONS[key]}")
                continue
            print(f"{header}:{line}: {name} is assigned only by tests; the program never sets it")
            failures += 1
    for key in sorted(set(EXCEPTIONS) - used_exceptions):
        print(f"stale exception: {key} is set by the program now (or gone); take it off the list")
        failures += 1
    if failures:
        print(f"{failures} problem(s)")
        return 1
    print("every declared callback and service is set by the program")
    return 0


if __name__ == "__main__":
    sys.exit(main())
