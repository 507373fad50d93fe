#!/usr/bin/env python3
"""Checks that the folders of a module include each other only downwards.

The order file names the module's folders lowest first, one rank a line; folders on one line are
peers, which may include neither each other nor anything above them. A source (every .h and .cpp
below a folder, tests/ folders excluded) may include its own folder and the ranks before it. Every
include against the order is printed as file:line with the folder it reaches; those listed in the
allow-list are printed as "known" and accepted, the others make the check fail. An allow-list entry
that no longer matches an include fails too, so the list only shrinks.

Headers directly in the module's folder (OrvaneAppKitWidgets/Namespace.h) sit below all its
folders. A module named with --below sits below the whole module: its folders may be included from
any folder, and none of its sources (tests included) may include this module. --forbid-qt refuses
every Qt header (<Q...>, <Qt.../...>, <q...h>, and the headers of our Qt libraries, platform/*-qt/)
in the module's sources outside tests/ folders, and checks nothing else.

  check-folder-order.py [--module DIR] [--order FILE] [--allow-list FILE] [--below DIR]...
                        [--forbid-qt]
  check-folder-order.py --graph        the folder-level include graph with counts and its cycles
  check-folder-order.py --write-allow-list FILE   writes today's back-edges as an allow-list
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
QT_HEADER = re.compile(r'^(Q[A-Z]\w*(\.h)?|Qt\w*/.*|q\w+\.h|platform/[\w-]+-qt/.*)$')


def read_order(path):
    """Returns the ranks, each a list of folder names, lowest first."""
    ranks = []
    seen = {}
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            for folder in line:
                if folder in seen:
                    raise SystemExit(f"{path}:{number}: {folder} is already placed on line {seen[folder]}")
                seen[folder] = number
            ranks.append(line)
    return ranks


def read_allow_list(path):
    """Returns the accepted back-edges as (source file, included path) pairs.

    Entries name the include, not its line, so that edits above it keep the entry valid."""
    allowed = set()
    if not path or not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 2:
                raise SystemExit(f"{path}:{number}: expected '<source file> <included header>'")
            allowed.add((parts[0], parts[1]))
    return allowed


def module_folders(module_dir):
    """The folders of the module that hold sources."""
    folders = []
    for name in sorted(os.listdir(module_dir)):
        path = os.path.join(module_dir, name)
        if os.path.isdir(path) and name != "tests" and any(sources_of(module_dir, name)):
            folders.append(name)
    return folders


def sources_of(module_dir, folder):
    for root, dirs, files in os.walk(os.path.join(module_dir, folder)):
        dirs[:] = sorted(d for d in dirs if d != "tests")
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(root, name)


def includes_of(path):
    """Yields (line number, included path) for each include outside block comments."""
    in_comment = False
    with open(path, encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            if in_comment:
                if "*/" not in line:
                    continue
                line = line.split("*/", 1)[1]
                in_comment = False
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)
            elif "/*" in line.split("//", 1)[0] and "*/" not in line.split("/*", 1)[1]:
                in_comment = True


def collect(module_dir, prefix, folders):
    """Yields (source folder, relative file, line, included path, target folder) for every
    include of another folder of the module."""
    known = set(folders)
    for folder in folders:
        for path in sources_of(module_dir, folder):
            relative = os.path.relpath(path, module_dir)
            for number, included in includes_of(path):
                if not included.startswith(prefix):
                    continue
                if "/" not in included[len(prefix):]:
                    continue  # a header of the module's own folder, below all its folders
                target = included[len(prefix):].split("/", 1)[0]
                if target == folder:
                    continue
                yield folder, relative, number, included, (target if target in known else None)


def strongly_connected(nodes, edges):
    """Tarjan's components, each sorted, larger ones first."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    components = []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            components.append(sorted(component))

    sys.setrecursionlimit(max(1000, 4 * len(nodes)))
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return sorted(components, key=lambda c: (-len(c), c))


def print_graph(folders, found, rank_of):
    counts = defaultdict(int)
    files = defaultdict(set)
    for source, relative, _, _, target in found:
        if target is None:
            continue
        counts[(source, target)] += 1
        files[(source, target)].add(relative)
    edges = defaultdict(set)
    for source, target in counts:
        edges[source].add(target)

    print("# folder -> folder: includes (files)" + ("   [back] = against the order" if rank_of else ""))
    for (source, target), count in sorted(counts.items()):
        mark = ""
        if rank_of and source in rank_of and target in rank_of and rank_of[target] >= rank_of[source]:
            mark = "   [back]"
        print(f"{source} -> {target}: {count} ({len(files[(source, target)])}){mark}")

    pairs = sorted((a, b) for (a, b) in counts if a < b and (b, a) in counts)
    print(f"\n# pairs that include each other: {len(pairs)}")
    for a, b in pairs:
        print(f"{a} <-> {b}: {counts[(a, b)]} / {counts[(b, a)]}")

    components = strongly_connected(folders, edges)
    cycles = [c for c in components if len(c) > 1]
    print(f"\n# strongly connected components with more than one folder: {len(cycles)}")
    for component in cycles:
        print(f"{len(component)}: {' '.join(component)}")
    print(f"\n# folders: {len(folders)}, edges: {len(counts)}, includes: {sum(counts.values())}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_module = os.path.join(os.path.dirname(here), "src", "OrvaneAppKit")
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--module", default=default_module, help="the module's folder below src/")
    parser.add_argument("--order", help="the order file (default: <module>/folder-order.txt)")
    parser.add_argument("--allow-list", help="accepted back-edges (default: <module>/folder-order-known.txt)")
    parser.add_argument("--graph", action="store_true", help="print the folder graph and its cycles")
    parser.add_argument("--write-allow-list", metavar="FILE", help="write today's back-edges to FILE")
    parser.add_argument("--below", metavar="DIR", action="append", default=[],
                        help="a module below this whole one, which must never include it")
    parser.add_argument("--forbid-qt", action="store_true",
                        help="refuse Qt headers in the module's sources outside tests/")
    args = parser.parse_args()

    module_dir = os.path.abspath(args.module)
    prefix = os.path.basename(module_dir) + "/"
    order_path = args.order or os.path.join(module_dir, "folder-order.txt")
    allow_path = args.allow_list or os.path.join(module_dir, "folder-order-known.txt")

    folders = module_folders(module_dir)
    found = list(collect(module_dir, prefix, folders))

    if args.forbid_qt:
        failed = False
        for folder in folders:
            for path in sources_of(module_dir, folder):
                for number, included in includes_of(path):
                    if QT_HEADER.match(included):
                        print(f"{os.path.relpath(path, module_dir)}:{number}: error: {prefix[:-1]} "
                              f"includes no Qt header: {included}")
                        failed = True
        if not failed:
            print(f"no Qt headers in the sources of {prefix[:-1]}")
        return 1 if failed else 0

    rank_of = {}
    if os.path.exists(order_path):
        for rank, line in enumerate(read_order(order_path)):
            for folder in line:
                rank_of[folder] = rank

    if args.graph:
        print_graph(folders, found, rank_of)
        return 0

    if not rank_of:
        print(f"error: no order file at {order_path}")
        return 1
    allowed = read_allow_list(allow_path)
    failed = False
    for folder in folders:
        if folder not in rank_of:
            print(f"error: folder {folder} is not placed in {os.path.relpath(order_path)}")
            failed = True
    for folder in rank_of:
        if folder not in folders:
            print(f"error: {os.path.relpath(order_path)} places {folder}, which holds no sources")
            failed = True

    # A module below this one includes nothing of it, its tests neither.
    for below in args.below:
        below_dir = os.path.abspath(below)
        for root, dirs, files in os.walk(below_dir):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                for number, included in includes_of(path):
                    if included.startswith(prefix):
                        print(f"{os.path.relpath(path, os.path.dirname(module_dir))}:{number}: error: "
                              f"{os.path.basename(below_dir)} sits below {prefix[:-1]} and includes {included}")
                        failed = True

    matched = set()
    known = 0
    back_edges = []
    for source, relative, number, included, target in found:
        if target is None:
            print(f"{relative}:{number}: error: {included} is in no folder of the module")
            failed = True
            continue
        if source not in rank_of or target not in rank_of or rank_of[target] < rank_of[source]:
            continue
        kind = "a peer" if rank_of[target] == rank_of[source] else "a later folder"
        back_edges.append((relative, included))
        if (relative, included) in allowed:
            matched.add((relative, included))
            known += 1
            if not args.write_allow_list:
                print(f"{relative}:{number}: known: {source} includes {kind}: {included}")
        else:
            if not args.write_allow_list:
                print(f"{relative}:{number}: error: {source} includes {kind}: {included}")
            failed = True

    if args.write_allow_list:
        with open(args.write_allow_list, "w", encoding="utf-8") as out:
            out.write("# Includes against the folder order that the check still accepts, one\n"
                      "# '<source file> <included header>' a line; the list only shrinks.\n")
            for relative, included in sorted(set(back_edges)):
                out.write(f"{relative} {included}\n")
        return 0

    for relative, included in sorted(allowed - matched):
        print(f"{os.path.relpath(allow_path)}: stale: {relative} no longer includes {included} "
              "against the order; remove the entry")
        failed = True

    print(f"{len(found)} includes between folders, {known} known against the order, "
          f"{len(back_edges) - known} new against the order")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
