#!/usr/bin/env python3
"""Checks that the modules whose error style is std::expected throw only what the style allows.

Each module keeps one error style for failures of outside input (files, imports, user data): the
modules listed in EXPECTED_MODULES return them as `std::expected`; the others throw typed
exceptions (CONTRIBUTING.md names each). In an expected module a source outside `tests/` may
still throw:
  - `throw;`, passing on what it caught after tidying up;
  - a programmer error (PROGRAMMER_ERRORS): a broken contract, not a failure of the input;
  - the coding protocol's errors (CODING_PROTOCOL), which a `platform::Coding<T>` specialisation
    throws wherever it lives and the coding layer turns into a returned error at its boundary.
Anything else is a failure reported in the other style; the few known ones are in EXCEPTIONS,
each with its reason. An exception that no longer occurs fails the check too, so the list only
shrinks.

  check-error-style.py [--source DIR]
"""

import argparse
import os
import re
import sys

# Folders below the source folder whose style is std::expected.
EXPECTED_MODULES = [
    "KQFile",
    "KQCanvasCore",
    "OrvaneCore",
    "OrvaneAppKit",
    "PeekThumbnail",
    "platform/text",
    "platform/command-line-qt",
]

PROGRAMMER_ERRORS = {
    "std::logic_error",
    "std::invalid_argument",
    "std::out_of_range",
    "std::domain_error",
    "std::length_error",
}

CODING_PROTOCOL = {"DecodingError", "EncodingError"}

# "path below the source folder:thrown type" -> why it is thrown there.
EXCEPTIONS = {
    "OrvaneAppKit/Document/OrvaneDocument.cpp:DocumentError":
        "the reading and writing overrides of platform::Document, whose contract is to throw",
    "OrvaneAppKit/Application/QuickLookSymbolSession.cpp:DocumentError":
        "the session's constructor reads the document as platform::DocumentController does, and its "
        "callers present platform's document errors",
    "OrvaneAppKit/ViewModel/AdornmentSeedDocuments.cpp:FileError":
        "the seed writer of a build-time program, beside platform's file writes that throw",
    "OrvaneAppKit/Document/AssetCatalogWriter.cpp:std::filesystem::filesystem_error":
        "caught in the same file beside platform's atomic writes, which throw, and turned into export "
        "warnings",
    "OrvaneAppKit/Document/AssetCatalogWriter.cpp:std::runtime_error":
        "a set the writer refuses to touch (not a folder, or holding a foreign item under a name it "
        "writes), caught in the same file and turned into an export warning naming it",
}

SOURCE_SUFFIXES = (".cpp", ".h")
THROW = re.compile(r"\bthrow\b\s*([^;]*);")
NAME = re.compile(r"^([A-Za-z_][\w]*(?:\s*::\s*[A-Za-z_][\w]*)*)")


def strip_comments_and_strings(text):
    """The text with comments, string and character literals blanked, lines kept."""
    pattern = re.compile(
        r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
        re.DOTALL)

    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))

    return pattern.sub(blank, text)


def thrown_type(expression):
    """The type a throw expression names: `Kind::factory(...)` names Kind, `std::x(...)` std::x."""
    match = NAME.match(expression.strip())
    if not match:
        return expression.strip() or None
    parts = [part.strip() for part in match.group(1).split("::")]
    if parts[0] == "std":
        # std::filesystem::filesystem_error and the like: the standard's names are all lower case.
        return "::".join(parts)
    # Drop a namespace prefix and a trailing factory function (lower case) after the type.
    while len(parts) > 1 and parts[-1][:1].islower():
        parts.pop()
    return parts[-1]


def throws(source):
    for relative_module in EXPECTED_MODULES:
        folder = os.path.join(source, relative_module)
        for root, dirs, files in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if d not in ("tests", "testing"))
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, source)
                with open(path, encoding="utf-8") as handle:
                    text = strip_comments_and_strings(handle.read())
                for match in THROW.finditer(text):
                    expression = match.group(1).strip()
                    if not expression:
                        continue
                    line = text.count("\n", 0, match.start()) + 1
                    yield relative, line, thrown_type(expression)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", default=os.path.join(os.path.dirname(__file__), "..", "src"))
    arguments = parser.parse_args()
    source = os.path.normpath(arguments.source)

    failures = []
    used = set()
    for relative, line, kind in throws(source):
        if kind in PROGRAMMER_ERRORS or kind in CODING_PROTOCOL:
            continue
        key = f"{relative}:{kind}"
        if key in EXCEPTIONS:
            used.add(key)
            continue
        failures.append(f"{relative}:{line}: throws {kind} in a module whose error style is "
                        "std::expected; return the failure instead")
    for key in sorted(set(EXCEPTIONS) - used):
        failures.append(f"{key}: listed as an exception but no longer thrown; take it off the list")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
