#!/usr/bin/env bash
# Checks that the test command's fuzzing pass keeps to its total: targets that take far longer
# than their share before they even start fuzzing (libFuzzer replays every seed first, and counts
# its time only from then) are stopped at their share, and a target that fails is still reported.
# Runs scripts/fuzz.sh on stand-in programs, with no compiler needed.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=$(mktemp -d)
trap 'rm -rf "$programs"' EXIT

# A target that spends 60 s on its seeds and, interrupted, says so and exits as libFuzzer does.
cat > "$programs/fuzz-slow" <<'STUB'
#!/usr/bin/env bash
trap 'echo "==1== libFuzzer: run interrupted; exiting"; exit 72' INT
sleep 60 &
wait
STUB
cat > "$programs/fuzz-crash" <<'STUB'
#!/usr/bin/env bash
echo "==1== ERROR: AddressSanitizer: heap-buffer-overflow"
exit 1
STUB
chmod +x "$programs/fuzz-slow" "$programs/fuzz-crash"

fail() {
  echo "check-fuzz-budget: $*"
  exit 1
}

start=$SECONDS
output=$(ORVANE_FUZZ_PROGRAMS=$programs scripts/fuzz.sh --ci 6 slow slow slow 2>&1) || fail "a pass that found nothing failed: $output"
took=$((SECONDS - start))
[ "$took" -le 10 ] || fail "a 6 s pass over three slow targets took $took s"
grep -q "Fuzzing found nothing in: slow slow slow" <<< "$output" || fail "unexpected report: $output"

status=0
output=$(ORVANE_FUZZ_PROGRAMS=$programs scripts/fuzz.sh --ci 4 slow crash 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "a failing target gave status $status: $output"
grep -q "Fuzzing found faults in: crash$" <<< "$output" || fail "the failing target was not named: $output"
echo "check-fuzz-budget: the pass keeps to its total and reports failures"
