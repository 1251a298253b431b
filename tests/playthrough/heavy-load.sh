#!/usr/bin/env bash
# The heavy-load check (not run by the test command): the three play-throughs side by side while stress-ng keeps
# every core busy, so that a slow machine is seen to make them slower, not make them fail. Prints each one's time.
# Usage: bash tests/playthrough/heavy-load.sh [BUILD_TREE] [OUTPUT_FOLDER]   (defaults: build/test, /tmp/heavy-load)
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build/test}
output=${2:-/tmp/heavy-load}
if ! command -v stress-ng >/dev/null; then
    echo "heavy-load: stress-ng is not installed (apt-get install stress-ng)" >&2
    exit 2
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$output"
stress-ng --cpu "$(nproc)" --quiet &
stress=$!
trap 'kill "$stress" 2>/dev/null || true' EXIT
sleep 2
pids=()
for script in route plot tour; do
    (
        start=$(date +%s)
        if "$tree/bin/playthrough" --program "$tree/bin/brindlemoor" --game "$tree/game" \
            --output "$output/$script" "tests/playthrough/$script.txt" >"$output/$script.log" 2>&1; then
            result=passed
        else
            result=FAILED
        fi
        echo "$script: $result in $(($(date +%s) - start)) s (log: $output/$script.log)"
        [ "$result" = passed ]
    ) &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
uptime
exit "$failed"
