#!/usr/bin/env python3
"""Summarises the runs bench/compare-builds.sh keeps: per benchmark, the median over the rounds of
each run's median aggregate, older and newer side by side, and their ratio (newer over older);
where the benchmark counts items (or else bytes), also the ratio of time per item, for inputs that
changed size.
    bench/compare-builds.py OUT_DIR [--threshold 1.10] [--cpu] [--renamed BINARY:OLD=NEW]...
Prints a markdown table (real time unless --cpu), the benchmarks slower than the threshold, and
the runs that failed: a non-zero exit, or a benchmark that reported an error."""
import argparse
import glob
import json
import os
import re
import statistics

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def read_runs(folder, renamed):
    """{(binary, benchmark): {side: [median per round, in ns]}}, and the failures seen; the older
    side's benchmarks named in `renamed` are filed under their newer names."""
    figures, failures = {}, []
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        match = re.match(r"(.+)\.(old|new)\.r(\d+)\.json$", os.path.basename(path))
        if not match:
            continue
        binary, side, round_ = match.group(1), match.group(2), int(match.group(3))
        log = path[: -len(".json")] + ".log"
        status = None
        if os.path.exists(log):
            with open(log, encoding="utf-8", errors="replace") as handle:
                found = re.findall(r"exit=(\d+)", handle.read())
                status = int(found[-1]) if found else None
        if status:
            failures.append(f"{binary} {side} round {round_}: exit {status}")
        try:
            with open(path, encoding="utf-8") as handle:
                data = json.load(handle)
        except (OSError, ValueError) as error:
            failures.append(f"{binary} {side} round {round_}: unreadable JSON ({error})")
            continue
        for entry in data.get("benchmarks", []):
            if entry.get("error_occurred"):
                failures.append(f"{binary} {side} round {round_}: {entry.get('name')}: "
                                f"{entry.get('error_message', 'error')}")
                continue
            if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
                continue
            name = entry.get("run_name", entry["name"])
            if side == "old":
                name = renamed.get(f"{binary}:{name}", name)
            key = (binary, name)
            scale = UNIT_NS[entry.get("time_unit", "ns")]
            figures.setdefault(key, {}).setdefault(side, {"real": [], "cpu": [], "rate": []})
            figures[key][side]["real"].append(entry["real_time"] * scale)
            figures[key][side]["cpu"].append(entry["cpu_time"] * scale)
            rate = entry.get("items_per_second") or entry.get("bytes_per_second")
            if rate:
                figures[key][side]["rate"].append(rate)
    return figures, failures


def shown(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--threshold", type=float, default=1.10)
    parser.add_argument("--cpu", action="store_true", help="compare CPU time instead of real time")
    parser.add_argument("--renamed", action="append", default=[], metavar="BINARY:OLD=NEW",
                        help="an older benchmark that the newer build runs under another name")
    args = parser.parse_args()
    kind = "cpu" if args.cpu else "real"
    renamed = dict(pair.split("=", 1) for pair in args.renamed)
    figures, failures = read_runs(args.folder, renamed)
    slower = []
    # Where a benchmark counts its items, the time per item compares runs over inputs that grew.
    print(f"| binary | benchmark | before ({kind}) | after ({kind}) | after/before | per item | rounds |")
    print("|---|---|---:|---:|---:|---:|---|")
    for (binary, name), sides in sorted(figures.items()):
        old = sides.get("old", {}).get(kind, [])
        new = sides.get("new", {}).get(kind, [])
        before = statistics.median(old) if old else None
        after = statistics.median(new) if new else None
        ratio = after / before if before and after else None
        spread = ", ".join(f"{value / before:.2f}" for value in new) if before else ""
        old_rate = sides.get("old", {}).get("rate", [])
        new_rate = sides.get("new", {}).get("rate", [])
        per_item = (statistics.median(old_rate) / statistics.median(new_rate)
                    if old_rate and new_rate else None)
        print(f"| {binary} | {name} | {shown(before) if before else 'n/a'} | "
              f"{shown(after) if after else 'n/a'} | {f'{ratio:.2f}' if ratio else 'n/a'} | "
              f"{f'{per_item:.2f}' if per_item else ''} | "
              f"{len(old)}/{len(new)} |")
        if ratio and ratio > args.threshold:
            slower.append((ratio, binary, name, spread))
    print()
    print(f"Slower than {args.threshold:.2f}x (each newer round over the older median):")
    for ratio, binary, name, spread in sorted(slower, reverse=True):
        print(f"- {binary} {name}: {ratio:.2f}x ({spread})")
    print()
    print("Failures:")
    for failure in failures:
        print(f"- {failure}")


if __name__ == "__main__":
    main()
