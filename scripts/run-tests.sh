#!/usr/bin/env bash
# Runs the tests of a built tree as the test command does: with the sanitizers' options, on a virtual X server, one
# test slot per core, and 300 s for a test without a budget of its own. Further arguments go to ctest.
# Usage: bash scripts/run-tests.sh BUILD_TREE [CTEST_ARGUMENT...]   (e.g. build/release-tests, or build/test -R Video)
set -euo pipefail
tree=$(realpath "${1:?usage: run-tests.sh BUILD_TREE [CTEST_ARGUMENT...]}")
shift
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Graphics tests draw through OpenGL on a virtual X server. The server must not reset when its last client
# leaves (it refuses connections while it does), and SDL 1.2 must not fall back to a text-terminal driver
# when its X11 check misses: naming the driver keeps every window on the X server.
export SDL_VIDEODRIVER=x11
xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX -noreset" \
    ctest --test-dir "$tree" --output-on-failure -j "$(nproc)" --timeout 300 "$@"
