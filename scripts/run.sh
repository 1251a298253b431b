#!/usr/bin/env bash
# Installs what is missing, builds a release tree in build/release and starts the game on its sample content.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEMOOR_TESTS=OFF
cmake --build build/release -j "$(nproc)"

game=build/release/game
cd "$game"
if [ -n "${DISPLAY:-}" ]; then
    exec ../bin/brindlemoor "$@"
else
    # No display: start on a virtual X server. It must not reset when its last client leaves: the game restarts
    # its video when it opens the window, and a resetting server refuses the new connection.
    exec xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX -noreset" ../bin/brindlemoor "$@"
fi
