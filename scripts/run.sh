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
    # No display: start on a virtual X server.
    exec xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX" ../bin/brindlemoor "$@"
fi
