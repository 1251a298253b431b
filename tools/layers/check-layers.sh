#!/usr/bin/env bash
# Keeps the libraries layered downward: a library's sources include only headers of that library and of the
# libraries built before it. The order is the order of the library folders' add_subdirectory lines in the
# top-level CMakeLists.txt; the program's folder comes last, above every library it links.
#
#   check-layers.sh [SOURCE_ROOT]
#
# Prints each upward include as "file:line: ..." and exits 1 when there is one, 0 when there is none.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

mapfile -t libraries < <(sed -n 's/^[[:space:]]*add_subdirectory(\([^)[:space:]]*\))[[:space:]]*$/\1/p' CMakeLists.txt |
    grep -v -x -e tools -e tests)
if ((${#libraries[@]} == 0)); then
    echo "check-layers: no library folders found in $root/CMakeLists.txt" >&2
    exit 2
fi

list=$(mktemp)
trap 'rm -f "$list"' EXIT
for i in "${!libraries[@]}"; do
    printf '%s %d\n' "${libraries[$i]}" "$i" >>"$list"
done

# Every source file of every library folder, with the includes it names in quotes.
for lib in "${libraries[@]}"; do
    [ -d "$lib" ] && find "$lib" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \)
done | sort -u | xargs -r grep -nH -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    awk -v listfile="$list" '
    BEGIN {
        while ((getline line < listfile) > 0) { split(line, f, " "); rank[f[1]] = f[2] }
        bad = 0
    }
    # The library owning a path: the longest library folder that is a prefix of it.
    function owner(path,    best, lib) {
        best = ""
        for (lib in rank)
            if (index(path, lib "/") == 1 && length(lib) > length(best)) best = lib
        return best
    }
    {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        lineno = rest; sub(/:.*/, "", lineno)
        target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        from = owner(file); to = owner(target)
        if (from == "" || to == "") next
        if (rank[to] > rank[from]) {
            printf "%s:%s: includes \"%s\" of library %s, which is built after %s\n", file, lineno, target, to, from
            bad = 1
        }
    }
    END { exit bad }'
