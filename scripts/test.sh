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

bash scripts/run-tests.sh build/test
