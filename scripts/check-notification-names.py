#!/usr/bin/env python3
"""Checks that the process's notification centre carries only process-wide events, each under one
name spelled once.

An object's own events are typed signals it owns (platform::Signal), so that a receiver connects to
the sender it means and the compiler checks what it hears. The centre is left to what concerns the
whole process: the preferences and which document is in front. Two rules keep it so:

  - an event name (a string such as "Orvane.onionSkin.didChange" or "OrvaneSelectionProxyDidRefresh")
    is spelled in one place in the code; every other place names its constant, so that a renamed
    event cannot leave an observer listening to the old name;
  - NotificationCenter::defaultCenter() is used only in the product files listed below, each with the
    events it carries there. An entry whose file no longer uses the centre fails the check too, so
    the list only shrinks.

Comments are not code: a comment may quote a name. Tests may use the centre, to watch a
process-wide event, but not spell a name of their own.

  check-notification-names.py [--source DIR]
"""

import argparse
import os
import re
import sys

FOLDERS = ("src", "apps", "bench", "tests")
EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".cxx")

# A string naming an event: one of the project's prefixes, then a name that tells of an event.
EVENT_NAME = re.compile(r"^(?:Orvane|platform|KQ)[A-Za-z0-9_.]*(?:Did|Will|\.did|\.will|Raised)[A-Za-z0-9_.]*$")

# File (below the checkout) -> what it carries on the process's centre.
CENTRE_FILES = {
    "src/platform/foundation/NotificationCenter.h": "the centre itself",
    "src/platform/foundation/NotificationCenter.cpp": "the centre itself",
    "src/platform/foundation/UserDefaults.h": "the defaults' own change, on the centre unless given one",
    "src/OrvaneAppKit/Settings/OutputPreferences.cpp": "posts the output preferences' change",
    "src/OrvaneAppKit/Settings/OnionSkinPreferences.cpp": "posts the onion-skin preferences' change",
    "src/OrvaneAppKit/CompileStore/CompiledSymbolStore.cpp": "hears the output preferences' change",
    "src/OrvaneAppKit/Inspection/FrontmostDocumentTracker.cpp": "posts the change of the frontmost document",
    "src/OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.cpp":
        "posts the change of the frontmost document when the document in front goes",
    "src/OrvaneAppKit/PreviewControl/SymbolPreviewPaletteController.cpp":
        "hears the frontmost document's and the output preferences' changes (and, while they move, "
        "the view model's)",
    "src/OrvaneAppKitWidgets/Inspector/ValueDrivenBuildOrderView.cpp":
        "hears the frontmost document's change (and, while it moves, the view model's)",
    "src/OrvaneAppKitWidgets/Palettes/OrvanePanelController.cpp":
        "hears the frontmost document's change (and, while they move, the view model's)",
    "src/OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.cpp":
        "hears the preferences' changes (and, while they move, the view model's)",
    "src/OrvaneAppKit/Inspection/SelectionProxy.cpp":
        "hears the frontmost document's change (and, while they move, the view model's and posts its "
        "refresh)",
    # The events below belong to one document's view model and are moving to its signals; their
    # files leave this list as they go.
    "src/OrvaneAppKit/Sync/OnionSkin.cpp": "hears the onion-skin preferences (and, while they move, the "
        "view model's events)",
}

STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def code_of(text):
    """The text with its comments blanked, string and character literals kept."""
    out = []
    index = 0
    length = len(text)
    while index < length:
        char = text[index]
        if text.startswith("//", index):
            end = text.find("\n", index)
            index = length if end < 0 else end
            continue
        if text.startswith("/*", index):
            end = text.find("*/", index + 2)
            end = length if end < 0 else end + 2
            out.append("\n" * text.count("\n", index, end))
            index = end
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[index:index + 20])
        if raw and (index == 0 or not (text[index - 1].isalnum() or text[index - 1] == "_")):
            closing = ")" + raw.group(1) + '"'
            end = text.find(closing, index + raw.end())
            end = length if end < 0 else end + len(closing)
            out.append(text[index:end])
            index = end
            continue
        if char in "\"'":
            end = index + 1
            while end < length and text[end] != char and text[end] != "\n":
                end += 2 if text[end] == "\\" else 1
            out.append(text[index:end + 1])
            index = end + 1
            continue
        out.append(char)
        index += 1
    return "".join(out)


def is_test(relative):
    parts = relative.split("/")
    return parts[0] == "tests" or "tests" in parts or "support" in parts


def sources(root):
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for directory, subdirectories, files in os.walk(base):
            subdirectories.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    path = os.path.join(directory, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    arguments = parser.parse_args()
    root = os.path.normpath(arguments.source)

    spelled = {}
    centre_users = set()
    for relative, path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as handle:
            code = code_of(handle.read())
        for number, line in enumerate(code.split("\n"), 1):
            for match in STRING.finditer(line):
                if EVENT_NAME.match(match.group(1)):
                    spelled.setdefault(match.group(1), []).append(f"{relative}:{number}")
            if "defaultCenter()" in line and not is_test(relative):
                centre_users.add(relative)

    failures = []
    for name, places in sorted(spelled.items()):
        if len(places) > 1:
            failures.append(f'"{name}" is spelled in {len(places)} places; name its constant instead: '
                            + ", ".join(places))
    for relative in sorted(centre_users - CENTRE_FILES.keys()):
        failures.append(f"{relative} uses NotificationCenter::defaultCenter(): an object's own event is a "
                        "signal it owns; a process-wide one needs an entry in CENTRE_FILES with its reason")
    for relative in sorted(CENTRE_FILES.keys() - centre_users):
        failures.append(f"{relative} no longer uses the process's centre: remove its entry from CENTRE_FILES")

    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"{len(spelled)} event names, each spelled once; {len(centre_users)} files use the process's centre")
    return 0


if __name__ == "__main__":
    sys.exit(main())
