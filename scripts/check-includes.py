#!/usr/bin/env python3
"""Checks that the sources and headers a change touches include what they use.

The test command compiles every module in unity batches, where a source also sees the headers the
other sources of its batch included: a source that uses a type it only forward-declares, or a
header that leans on what its includer brought in, compiles there and breaks the plain build.
This compiles each changed source on its own (syntax only, with the flags of a build without
batches) and each changed header alone in a translation unit of its own.

    scripts/check-includes.py [--base REV] [--all | --all-headers] [--jobs N] [--build-dir DIR]

What counts as changed: every file that differs from REV (committed or not). REV is, in this
order, --base, $ORVANE_INCLUDE_CHECK_BASE, the merge base with origin/main when that is another
commit, else the newest commit made at least 12 hours before HEAD (the work of the last sessions,
which is what a check of a fresh clone can see). --all checks every source and header;
--all-headers checks every header and the changed sources (a header's slip stays hidden in the
unity batches however old it is; checking all of them costs over an hour of processor time, too
much for every run). When REV cannot be found (a shallow clone, a base that names nothing), every
source and header is checked.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SOURCE_FOLDERS = ("src/", "apps/", "bench/", "tests/support/")


def git(*args):
    return subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True, text=True).stdout.strip()


def default_base():
    if os.environ.get("ORVANE_INCLUDE_CHECK_BASE"):
        return os.environ["ORVANE_INCLUDE_CHECK_BASE"]
    try:
        upstream = git("merge-base", "HEAD", "origin/main")
        if upstream and upstream != git("rev-parse", "HEAD"):
            return upstream
    except subprocess.CalledProcessError:
        pass
    head_time = int(git("log", "-1", "--format=%ct", "HEAD"))
    older = git("rev-list", "-1", f"--before={head_time - 12 * 3600}", "HEAD")
    return older or git("rev-list", "--max-parents=0", "HEAD").splitlines()[-1]


def changed_files(base):
    names = git("diff", "--name-only", "--diff-filter=AMR", base, "--").splitlines()
    names += git("ls-files", "--others", "--exclude-standard").splitlines()
    return sorted({name for name in names if os.path.isfile(os.path.join(ROOT, name))})


def configure(build_dir):
    # Configured every time (quick when nothing changed), so that the commands follow the tree: a
    # stale list would name generated folders or flags the build no longer has.
    subprocess.run(
        ["cmake", "-S", ROOT, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
         "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g0", "-DCMAKE_C_FLAGS_DEBUG=-O0 -g0",
         "-DORVANE_UNITY_BUILD=OFF", "-DORVANE_BUILD_TESTS=ON", "-DORVANE_BUILD_BENCHMARKS=ON",
         "-DORVANE_WARNINGS_AS_ERRORS=ON"],
        check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(build_dir, "compile_commands.json")) as file:
        return json.load(file)


_includes_by_source = None


def includer_of(header, by_source):
    """A source that includes the header by a path it ends with, or None."""
    global _includes_by_source
    if _includes_by_source is None:
        pattern = re.compile(r'#\s*include\s*"([^"]+)"')
        _includes_by_source = []
        for source in sorted(by_source):
            try:
                with open(os.path.join(ROOT, source), encoding="utf-8", errors="replace") as file:
                    _includes_by_source.append((source, pattern.findall(file.read())))
            except OSError:
                continue
    for source, included in _includes_by_source:
        if any(header == path or header.endswith("/" + path) for path in included):
            return source
    return None

def include_folders(arguments):
    """The include-folder flags of a compile command, each as a tuple of its words."""
    flags = []
    for index, argument in enumerate(arguments):
        if argument in ("-I", "-isystem") and index + 1 < len(arguments):
            flags.append((argument, arguments[index + 1]))
        elif argument.startswith("-I") and len(argument) > 2:
            flags.append((argument,))
    return flags


def syntax_only(arguments, source):
    """The compile command with its output dropped and the given file as its only input."""
    result, skip = [], False
    for argument in arguments:
        if skip:
            skip = False
            continue
        if argument in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if argument in ("-c", "-MD", "-MMD") or argument.endswith((".cpp", ".cxx", ".cc")):
            continue
        result.append(argument)
    # The launcher (ccache) stays out: nothing is written for it to keep.
    while result and os.path.basename(result[0]) == "ccache":
        result.pop(0)
    return result + ["-fsyntax-only", "-x", "c++", source]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--base")
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--all-headers", action="store_true")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "includes"))
    options = parser.parse_args()

    base = None
    if not options.all:
        try:
            base = git("rev-parse", "--verify", "--quiet", (options.base or default_base()) + "^{commit}")
        except subprocess.CalledProcessError:
            print("Includes: the base to compare with cannot be found, so every file is checked")
    if base is None:
        files = git("ls-files").splitlines()
        what = "every file"
    else:
        files = changed_files(base)
        what = f"the files changed since {git('rev-parse', '--short', base)}"
        if options.all_headers:
            files = sorted(set(files) | {name for name in git("ls-files").splitlines() if name.endswith(".h")})
            what += " and every header"
    files = [name for name in files if name.startswith(SOURCE_FOLDERS) and name.endswith((".cpp", ".h"))]
    if not files:
        print(f"Includes: nothing to check in {what}")
        return 0

    commands = configure(options.build_dir)
    by_source = {}
    for entry in commands:
        path = os.path.relpath(entry["file"], ROOT)
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        by_source[path] = (entry["directory"], arguments)

    # The code generators' outputs (Qt's moc) must exist before a source that includes them parses.
    autogen = sorted({m.group(1) for _, arguments in by_source.values() for a in arguments
                      if (m := re.search(r"/([^/]+)_autogen/include", a))})
    if autogen:
        subprocess.run(["cmake", "--build", options.build_dir, "--target", *[f"{t}_autogen" for t in autogen]],
                       check=True, stdout=subprocess.DEVNULL)

    scratch = tempfile.mkdtemp(prefix="orvane-includes-")
    jobs = []
    for name in files:
        if name.endswith(".cpp"):
            if name in by_source:
                directory, arguments = by_source[name]
                jobs.append((name, directory, syntax_only(arguments, os.path.join(ROOT, name))))
            continue
        # A header compiles with the flags of the nearest source of its folder (or a folder above).
        folder = os.path.dirname(name)
        sibling = None
        while folder and not sibling:
            sibling = next((s for s in sorted(by_source) if os.path.dirname(s) == folder), None)
            if not sibling:
                sibling = next((s for s in sorted(by_source) if s.startswith(folder + "/")), None)
            folder = os.path.dirname(folder)
        if not sibling:
            continue
        unit = os.path.join(scratch, name.replace("/", "_") + ".cpp")
        with open(unit, "w") as file:
            file.write(f'#include "{os.path.join(ROOT, name)}"\n')
        # A header takes the flags of its own source, or of a source that includes it, where there
        # is one. Otherwise the folder's
        # sources may belong to different targets (tests/support holds several small libraries),
        # so it also gets the include folders of all of them: only its own missing includes
        # should fail it, not a sibling's narrower search path.
        own = os.path.splitext(name)[0] + ".cpp"
        includer = own if own in by_source else includer_of(name, by_source)
        if includer:
            directory, arguments = by_source[includer]
        else:
            directory, arguments = by_source[sibling]
            arguments = list(arguments)
            known = set(include_folders(arguments))
            for other in sorted(by_source):
                if os.path.dirname(other) == os.path.dirname(sibling):
                    for flag in include_folders(by_source[other][1]):
                        if flag not in known:
                            known.add(flag)
                            arguments[1:1] = list(flag)
        jobs.append((name, directory, syntax_only(arguments, unit)))

    def run(job):
        name, directory, arguments = job
        done = subprocess.run(arguments, cwd=directory, capture_output=True, text=True)
        return name, done.returncode, done.stderr

    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for name, status, errors in pool.map(run, jobs):
            if status != 0:
                failures.append(name)
                print(f"--- {name} does not compile on its own:\n{errors}", file=sys.stderr)
    print(f"Includes: {len(jobs) - len(failures)} of {len(jobs)} sources and headers in {what} "
          f"compile on their own")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
