#!/bin/sh
# Sets the booleans beside both peers (Skia's path operations as native code and as WebAssembly) per
# icon pair: the named pairs and every held-out set, each pair's figure the sum over the four
# operations of each one's best time on operands prepared afresh. Five rounds alternate the
# binaries (an older build first when one is given) and the peers, so that all the figures share
# the machine's load; each figure is the pair's median over the rounds (ROUNDS=n for another count):
#   bench/pathkit/pairs-beside-peers.sh <geometry_booleans> [older geometry_booleans] [cores]
# Prints every pair (ratios are the peer's time over ours: above 1x we are faster, and "worst" is
# the pair where native Skia leads us most), then per set the sums and the worst pair, the same
# from each pair's best round, each round's totals, which show how much the machine's load moved
# between them, and per set the operations per second, the slowest single operation (its median
# over the rounds, beside native Skia's on the same operation), the operations over 2 ms and
# those over 3x native Skia's time; last, each build's count of wrong results per held-out
# set by the sampling oracle, and native Skia's by the same oracle (bench/boolean_peer_judge, built
# beside the new binary). Every run holds /tmp/bench-cores.lock, so that no other measurement starts on top
# of it. Run ./install.sh once first.
set -eu
new=$(realpath "$1")
old=${2:+$(realpath "$2")}
cores=${3:-0-3}
rounds=${ROUNDS:-5}
cd "$(dirname "$0")"
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT

# The project's figures in the peers' line format: who, set, sum, the four best times, the pair.
ours() {
    flock /tmp/bench-cores.lock taskset -c "$cores" "$2" --benchmark_filter='^fourOperationsBest/' \
        --benchmark_format=json 2> /dev/null |
        node -e '
            let text = "";
            process.stdin.on("data", (chunk) => { text += chunk; });
            process.stdin.on("end", () => {
                for (const b of JSON.parse(text).benchmarks) {
                    const best = [b.union_ms, b.intersection_ms, b.difference_ms, b.exclusion_ms];
                    console.log(process.argv[1], b.name.split("/")[1], b.real_time.toFixed(4),
                        best.map((ms) => ms.toFixed(4)).join(" "), b.label);
                }
            });' "$1"
}

peer() {
    flock /tmp/bench-cores.lock taskset -c "$cores" node pairs-peers.js "$1"
}

for round in $(seq "$rounds"); do
    {
        [ -n "$old" ] && ours old "$old"
        ours new "$new"
        peer native
        peer pathkit
    } | sed "s/^/$round /" >> "$figures"
done

awk -v haveOld="${old:+1}" '
    { key = $3 " " $9 " " $10; who = $2; count[who, key]++; value[who, key, count[who, key]] = $4
      for (o = 1; o <= 4; ++o) opValue[who, key, o, count[who, key]] = $(4 + o)
      if (!(key in seen)) { seen[key] = 1; order[++pairs] = key }
      roundTotal[$1 " " who " " $3] += $4; if ($1 > lastRound) lastRound = $1
      if (!((who, key) in best) || $4 < best[who, key]) best[who, key] = $4 }
    function median(who, key,    n, i, j, t, v) {
        n = count[who, key]; if (!n) return 0
        for (i = 1; i <= n; ++i) v[i] = value[who, key, i]
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return v[int((n + 1) / 2)]
    }
    function opMedian(who, key, o,    n, i, j, t, v) {
        n = count[who, key]; if (!n) return 0
        for (i = 1; i <= n; ++i) v[i] = opValue[who, key, o, i]
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
        return v[int((n + 1) / 2)]
    }
    # The slowest single operation of a build over a set, as "ms native-ms operation pair".
    function slowestOp(who, set,    p, key, part, o, ms, top, text, beside) {
        top = -1
        for (p = 1; p <= pairs; ++p) {
            key = order[p]; split(key, part, " ")
            if (part[1] != set) continue
            for (o = 1; o <= 4; ++o) {
                ms = opMedian(who, key, o)
                if (ms <= top) continue
                top = ms; beside = who == "native" ? "" : sprintf(" (native %.3f ms)", opMedian("native", key, o))
                text = sprintf("%.3f ms%s %s of %s %s", ms, beside, opName[o], part[2], part[3])
            }
        }
        return text
    }
    # The operations of a build over 3x native Skia time on the same operation, as "count (the
    # furthest behind: ratio, ms beside native, operation and pair)".
    function overThree(who, set,    p, key, part, o, n, ms, nat, top, text) {
        n = 0; top = 0; text = ""
        for (p = 1; p <= pairs; ++p) {
            key = order[p]; split(key, part, " ")
            if (part[1] != set) continue
            for (o = 1; o <= 4; ++o) {
                ms = opMedian(who, key, o); nat = opMedian("native", key, o)
                if (nat <= 0) continue
                n += ms > 3 * nat
                if (ms / nat > top) { top = ms / nat; text = sprintf("%.2fx: %.3f ms, native %.3f ms, %s of %s %s", top, ms, nat, opName[o], part[2], part[3]) }
            }
        }
        return n " (furthest behind " text ")"
    }
    function overTwo(who, set,    p, key, part, o, n) {
        n = 0
        for (p = 1; p <= pairs; ++p) {
            key = order[p]; split(key, part, " ")
            if (part[1] == set) for (o = 1; o <= 4; ++o) n += opMedian(who, key, o) > 2
        }
        return n
    }
    END {
        split("union intersection difference exclusion", opName, " ")
        printf "%-15s %9s %9s %9s %9s %8s %8s  %s\n", "set", "old ms", "new ms", "native", "pathkit",
            "native", "pathkit", "pair (ms: sum of the four best; ratios: peer time over new)"
        for (p = 1; p <= pairs; ++p) {
            key = order[p]; split(key, part, " ")
            o = median("old", key); n = median("new", key); s = median("native", key); w = median("pathkit", key)
            printf "%-15s %9s %9.3f %9.3f %9.3f %7.2fx %7.2fx  %s %s\n", part[1],
                haveOld ? sprintf("%.3f", o) : "-", n, s, w, s / n, w / n, part[2], part[3]
            set = part[1]; pairCount[set]++; sumOld[set] += o; sumNew[set] += n; sumNative[set] += s; sumPathkit[set] += w
            if (!(set in worst) || s / n < worst[set]) { worst[set] = s / n; worstPair[set] = part[2] " " part[3] }
            if (haveOld && (!(set in worstOld) || s / o < worstOld[set])) worstOld[set] = s / o
            bn = best["new", key]; bs = best["native", key]
            bestNew[set] += bn; bestNative[set] += bs; bestPathkit[set] += best["pathkit", key]
            bestOld[set] += haveOld ? best["old", key] : 0
            if (!(set in bestWorst) || bs / bn < bestWorst[set]) { bestWorst[set] = bs / bn; bestWorstPair[set] = part[2] " " part[3] }
            if (haveOld && (!(set in bestWorstOld) || bs / best["old", key] < bestWorstOld[set])) bestWorstOld[set] = bs / best["old", key]
        }
        print ""
        for (set in sumNew) {
            printf "%s: new %.2f ms, native %.2f ms, pathkit %.2f ms: %.2fx native, %.2fx pathkit; worst pair %.2fx native (%s)\n",
                set, sumNew[set], sumNative[set], sumPathkit[set], sumNative[set] / sumNew[set],
                sumPathkit[set] / sumNew[set], worst[set], worstPair[set]
            if (haveOld)
                printf "%s: old %.2f ms: %.2fx native, %.2fx pathkit; worst pair %.2fx native\n", set, sumOld[set],
                    sumNative[set] / sumOld[set], sumPathkit[set] / sumOld[set], worstOld[set]
        }
        # The same from the best round of each pair, which the load of the machine moves least.
        for (set in sumNew) {
            printf "%s, best round per pair: new %.2f ms, native %.2f ms, pathkit %.2f ms: %.2fx native, %.2fx pathkit; worst pair %.2fx native (%s)\n",
                set, bestNew[set], bestNative[set], bestPathkit[set], bestNative[set] / bestNew[set],
                bestPathkit[set] / bestNew[set], bestWorst[set], bestWorstPair[set]
            if (haveOld)
                printf "%s, best round per pair: old %.2f ms: %.2fx native; worst pair %.2fx native\n", set,
                    bestOld[set], bestNative[set] / bestOld[set], bestWorstOld[set]
        }
        for (set in sumNew) {
            printf "%s per round (ms):", set
            for (r = 1; r <= lastRound; ++r) {
                printf "  [%d]", r
                if (haveOld)
                    printf " old %.1f", roundTotal[r " old " set]
                printf " new %.1f native %.1f pathkit %.1f", roundTotal[r " new " set],
                    roundTotal[r " native " set], roundTotal[r " pathkit " set]
            }
            print ""
        }
        print ""
        for (set in sumNew) {
            ops = 4 * pairCount[set]
            printf "%s, %d pairs: new %.0f ops/s, native %.0f ops/s, %.2fx native", set, pairCount[set],
                ops * 1e3 / sumNew[set], ops * 1e3 / sumNative[set], sumNative[set] / sumNew[set]
            if (haveOld)
                printf "; old %.0f ops/s, %.2fx native", ops * 1e3 / sumOld[set], sumNative[set] / sumOld[set]
            print ""
            printf "%s slowest operation: new %s\n", set, slowestOp("new", set)
            if (haveOld)
                printf "%s slowest operation: old %s\n", set, slowestOp("old", set)
            printf "%s slowest operation: native %s\n", set, slowestOp("native", set)
            printf "%s operations over 2 ms:%s new %d, native %d\n", set,
                haveOld ? sprintf(" old %d,", overTwo("old", set)) : "", overTwo("new", set), overTwo("native", set)
            printf "%s operations over 3x native: new %s\n", set, overThree("new", set)
            if (haveOld)
                printf "%s operations over 3x native: old %s\n", set, overThree("old", set)
        }
    }' "$figures"

# Wrong results are counted once per build: the oracle samples the same points every time.
wrong() {
    flock /tmp/bench-cores.lock taskset -c "$cores" "$2" --benchmark_filter='^wrongResultsOnHeldOutIcons/' \
        --benchmark_format=json 2> /dev/null |
        node -e '
            let text = "";
            process.stdin.on("data", (chunk) => { text += chunk; });
            process.stdin.on("end", () => {
                for (const b of JSON.parse(text).benchmarks)
                    console.log(`${process.argv[1]} wrong results: ${b.wrong} of ${b.operations}, ${b.label}`);
            });' "$1"
}
echo
[ -n "$old" ] && wrong old "$old"
wrong new "$new"

# Native Skia's results by the same oracle, on the operands it was given, where the judge is built
# beside the new binary.
judge=$(dirname "$new")/boolean_peer_judge
if [ -x "$judge" ]; then
    flock /tmp/bench-cores.lock taskset -c "$cores" sh -c 'node pairs-peers.js native --results | "$1" native' - "$judge"
else
    echo "native wrong results: not judged ($judge is not built)"
fi
