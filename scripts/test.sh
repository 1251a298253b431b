#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan in build/test, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# The libraries stay layered downward: no library includes one built after it.
bash tools/layers/check-layers.sh

# House formatting (.clang-format) of every C++ source.
sources=()
for folder in app bindings components core devices effects game gui interactive media particles platform program render \
    resources scene script tasks tests text tools; do
    if [ -d "$folder" ]; then sources+=("$folder"); fi
done
find "${sources[@]}" -name '*.cpp' -o -name '*.h' | xargs clang-format --dry-run --Werror

jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLEMOOR_SANITIZE=ON -DBRINDLEMOOR_TESTS=ON
cmake --build build/test -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Graphics tests draw through OpenGL on a virtual X server. The server must not reset when its last client
# leaves (it refuses connections while it does), and SDL 1.2 must not fall back to a text-terminal driver
# when its X11 check misses: naming the driver keeps every window on the X server.
export SDL_VIDEODRIVER=x11
xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX -noreset" \
    ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300
