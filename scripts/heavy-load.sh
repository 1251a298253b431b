#!/usr/bin/env bash
# The heavy-load check (not run by the test command): the tests while stress-ng keeps twice as many workers busy as
# the machine has cores, so that a crowded machine is seen to make them slower, not make them fail. Prints the wall
# time, whether they passed and the load average seen meanwhile.
#   bash scripts/heavy-load.sh                                 the whole test command (bash scripts/test.sh)
#   bash scripts/heavy-load.sh BUILD_TREE [CTEST_ARGUMENT...]  the tests of a built tree, as the test command runs
#                                                              them (e.g. build/release-tests, or build/test -R Playthrough)
# HEAVY_LOAD_FACTOR=N keeps N workers a core busy instead of two.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v stress-ng >/dev/null; then
    echo "heavy-load: stress-ng is not installed (apt-get install stress-ng)" >&2
    exit 2
fi
if [ $# -eq 0 ]; then
    command=(bash scripts/test.sh)
else
    command=(bash scripts/run-tests.sh "$@")
fi

factor=${HEAVY_LOAD_FACTOR:-2}
if ! [[ "$factor" =~ ^[1-9][0-9]?$ ]]; then
    echo "heavy-load: HEAVY_LOAD_FACTOR must be a whole number from 1 to 99, not \"$factor\"" >&2
    exit 2
fi
workers=$((factor * $(nproc)))
samples=$(mktemp)
stress-ng --cpu "$workers" --quiet &
stress=$!
# The 1-minute load average every 15 s, for the range printed at the end.
(while sleep 15; do cut -d ' ' -f 1 /proc/loadavg; done) >"$samples" &
sampler=$!
trap 'kill "$stress" "$sampler" 2>/dev/null || true; rm -f "$samples"' EXIT
sleep 2

start=$(date +%s)
status=0
"${command[@]}" || status=$?
seconds=$(($(date +%s) - start))
kill "$stress" "$sampler" 2>/dev/null || true
wait "$stress" 2>/dev/null || true

[ -s "$samples" ] || cut -d ' ' -f 1 /proc/loadavg >"$samples"
result=passed
[ "$status" -eq 0 ] || result="FAILED (status $status)"
load=$(sort -n "$samples" | sed -n '1p;$p' | paste -sd ' ')
echo "heavy-load: ${command[*]}: $result in $seconds s ($((seconds / 60)) min $((seconds % 60)) s)" \
    "beside stress-ng --cpu $workers on $(nproc) cores; load average ${load/ / to } (sampled every 15 s)"
uptime
exit "$status"
