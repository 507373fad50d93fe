#!/bin/sh
# Times the booleans over each held-out icon set and the peer over the same pairs, on one core,
# in five rounds that alternate the binaries (an older build first when one is given) and the peer,
# so that all the figures share the machine's load; prints each one's median over the rounds:
#   bench/pathkit/held-out-beside-peer.sh <geometry_booleans> [older geometry_booleans] [core]
# Every run holds /tmp/bench-cores.lock, so that no other measurement starts on top of it. Run
# ./install.sh once first.
set -eu
new=$(realpath "$1")
old=${2:+$(realpath "$2")}
core=${3:-14}
rounds=5
# In the order of heldOutSets in bench/geometry_booleans.cpp, whose benchmarks number them.
sets="bootstrap-icons ionicons remixicon fontawesome-brands fontawesome-solid boxicons-solid cryptocurrency-icons teenyicons-solid octicons game-icons coreui-brands mingcute-fill"
cd "$(dirname "$0")"
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT

ours() {
    flock /tmp/bench-cores.lock taskset -c "$core" "$2" --benchmark_filter='booleansOnHeldOutIcons/./[01]' \
        --benchmark_min_time=0.2 2> /dev/null |
        awk -v who="$1" -v sets="$sets" 'BEGIN { split(sets, set, " ") } /^booleansOnHeldOutIcons/ {
            split($1, name, "/"); mode = name[3] == 0 ? "fresh" : "reused"
            slowest = ""; for (i = 1; i <= NF; ++i) if ($i ~ /^slowest_ms=/) slowest = substr($i, 12)
            print who, set[name[4] + 1], name[2], mode, $2, slowest }'
}

peer() {
    flock /tmp/bench-cores.lock taskset -c "$core" node booleans-peer.js |
        awk '/^pathkit\/heldout/ { split($1, name, "/"); print "peer", name[3], name[4], $3, $4, $5 }'
}

for round in $(seq "$rounds"); do
    [ -n "$old" ] && ours old "$old" >> "$figures"
    ours new "$new" >> "$figures"
    peer >> "$figures"
done

# Medians over the rounds of each pass time, the largest slowest operation of any round, and each
# build's speed beside the peer (the peer's time over its own: above 1x is faster).
sort -k1,1 -k2,2 -k3,3n -k4,4 -k5,5g "$figures" | awk -v sets="$sets" '
    function flush() { if (n) { median[key] = values[int((n + 1) / 2)]; worst[key] = top } }
    { k = $1 " " $2 " " $3 " " $4; if (k != key) { flush(); key = k; n = 0; top = 0 }
      values[++n] = $5; if ($6 + 0 > top) top = $6 + 0 }
    END {
        flush()
        split("union intersection difference exclusion", ops, " ")
        split(sets, set, " ")
        printf "%-15s %-13s %-6s %9s %9s %9s %9s %9s %10s\n", "set", "operation", "mode", "old ms", "new ms",
            "peer ms", "old speed", "new speed", "slowest ms"
        for (i = 1; i in set; ++i) for (o = 0; o < 4; ++o) for (m = 0; m < 2; ++m) {
            mode = m ? "reused" : "fresh"; s = set[i] " " o " " mode
            oldMs = median["old " s]; newMs = median["new " s]; peerMs = median["peer " s]
            printf "%-15s %-13s %-6s %9s %9.2f %9.2f %9s %8.2fx %10.3f\n", set[i], ops[o + 1], mode,
                oldMs == "" ? "-" : sprintf("%.2f", oldMs), newMs, peerMs,
                oldMs == "" ? "-" : sprintf("%.2fx", peerMs / oldMs), peerMs / newMs, worst["new " s]
        }
    }'
