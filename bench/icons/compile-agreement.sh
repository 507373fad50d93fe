#!/bin/sh
# How closely the compile of whole icon sets draws as librsvg draws the files, against a given
# build: every SVG file of each set is imported through File ▸ Import's route, compiled at the
# regular weight (an imported file has one outline for every weight) and compared with librsvg's
# drawing at 96 pixels; a pixel disagrees when the coverages differ by more than half. Each set's
# line gives its files, the files whose disagreeing share of the inked pixels exceeds 1%, the
# median share and the worst file. A file that imports nothing counts as 100%.
#
#   bench/icons/compile-agreement.sh BUILD_DIR SET_DIR...
#
# BUILD_DIR is a build with tests (ORVANE_BUILD_TESTS=ON) in which OrvaneAppKit_tests is built: the
# measurement is that program's disabled corpus case, run once per share of the files. JOBS (at
# most 3, default 3) is how many run side by side; FILES_LOG, when set, names a file that gets one
# line per file (set, percentage, file), worst first. ORVANE_CORPUS_ROUND_TRIP=1 measures the
# template written of each import and imported again instead of the compile of the import, and
# ORVANE_CORPUS_STRICT=1 counts a pixel whose alpha is off by more than 32/255 as disagreeing, and
# ORVANE_CORPUS_COLOUR=1 one whose alpha or colour (each channel weighted by the alpha) is.
set -eu

if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR SET_DIR..." >&2
    exit 2
fi
build=$(cd "$1" && pwd)
shift
tests="$build/src/OrvaneAppKit/OrvaneAppKit_tests"
if [ ! -x "$tests" ]; then
    echo "$tests is not built" >&2
    exit 1
fi
if ! command -v rsvg-convert > /dev/null 2>&1; then
    echo "rsvg-convert is not installed" >&2
    exit 1
fi
jobs=${JOBS:-3}
if [ "$jobs" -lt 1 ] || [ "$jobs" -gt 3 ]; then
    jobs=3
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM

# Each set's files are dealt round the shares in name order, as links named after the set and the
# file, so that a log line says which set it belongs to and the shares take about as long.
for set in "$@"; do
    folder=$(cd "$set" && pwd)
    name=$(basename "$folder")
    index=0
    find "$folder" -name '*.svg' -type f | LC_ALL=C sort > "$scratch/list"
    if [ ! -s "$scratch/list" ]; then
        echo "$name: no .svg files" >&2
        continue
    fi
    while IFS= read -r file; do
        share="$scratch/share$((index % jobs))/$name"
        mkdir -p "$share"
        ln -s "$file" "$share/$(printf '%05d' "$index")-$(basename "$file")"
        index=$((index + 1))
    done < "$scratch/list"
done

pids=
share=0
while [ "$share" -lt "$jobs" ]; do
    if [ -d "$scratch/share$share" ]; then
        ORVANE_CORPUS_DIR="$scratch/share$share" ORVANE_CORPUS_LOG="$scratch/share$share.log" \
            QT_QPA_PLATFORM=offscreen nice "$tests" --gtest_also_run_disabled_tests \
            --gtest_filter='CompileCorpusAgreement.DISABLED_IconSetsAgainstTheirFiles' \
            > "$scratch/share$share.out" 2>&1 &
        pids="$pids $!"
    fi
    share=$((share + 1))
done
status=0
for pid in $pids; do
    wait "$pid" || status=$?
done
cat "$scratch"/share*.log > "$scratch/all.log" 2> /dev/null || true
if [ ! -s "$scratch/all.log" ]; then
    cat "$scratch"/share*.out >&2
    exit 1
fi

# Log lines are "Folder<TAB>share<TAB>path"; the set is the folder the link sits in and the file
# the link's name without its ordering prefix.
awk -F '\t' '{
    n = split($3, part, "/")
    file = part[n]
    sub(/^[0-9]+-/, "", file)
    printf "%s\t%.4f\t%s\n", part[n - 1], 100 * $2, file
}' "$scratch/all.log" | LC_ALL=C sort -t "$(printf '\t')" -k1,1 -k2,2g > "$scratch/files"

printf '%-24s %6s %8s %8s  %s\n' set files "over 1%" median worst
awk -F '\t' '
function flush() {
    if (count == 0)
        return
    median = count % 2 ? shares[(count + 1) / 2] : (shares[count / 2] + shares[count / 2 + 1]) / 2
    printf "%-24s %6d %8d %7.2f%%  %.1f%% (%s)\n", set, count, over, median, shares[count], worst
}
$1 != set { flush(); set = $1; count = 0; over = 0 }
{ shares[++count] = $2; worst = $3; if ($2 > 1) ++over }
END { flush() }' "$scratch/files"

if [ -n "${FILES_LOG:-}" ]; then
    LC_ALL=C sort -t "$(printf '\t')" -k2,2gr "$scratch/files" > "$FILES_LOG"
fi
if [ "$status" -ne 0 ]; then
    echo "a share of the run ended with status $status; see above for the files it measured" >&2
fi
exit "$status"
