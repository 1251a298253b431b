#!/usr/bin/env bash
# The layering check on copies of the source tree: the tree as it is passes; an include planted upward fails,
# naming the file and line; includes downward, within a library and from the program's entry point pass.
# The game's libraries are layered as the engine's are.
set -euo pipefail
source_dir=${1:?usage: check-layers-test.sh SOURCE_DIR}
check="$source_dir/tools/layers/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

fresh_copy() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    (cd "$source_dir" && git ls-files -z 2>/dev/null || find . -type f -not -path './build/*' -print0) |
        (cd "$source_dir" && xargs -0 cp --parents -t "$work/tree")
}

# The tree as it is.
fresh_copy
if ! out=$("$check" "$work/tree" 2>&1); then
    fail "the unchanged tree was refused: $out"
fi

# An upward include: the render library reaching the scene library.
fresh_copy
echo '#include "scene/CSceneObject.h"' >>"$work/tree/render/hgeSprite.h"
line=$(wc -l <"$work/tree/render/hgeSprite.h")
if out=$("$check" "$work/tree" 2>&1); then
    fail "an upward include from render to scene passed"
elif ! grep -q "^render/hgeSprite.h:$line: includes \"scene/CSceneObject.h\" of library scene" <<<"$out"; then
    fail "the refusal does not name the file and line: $out"
fi

# An upward include between game libraries: the interface framework reaching a screen built on it.
fresh_copy
echo '#include "game/screens/uiMainMenuLogos.h"' >>"$work/tree/game/interface/uiManager.cpp"
line=$(wc -l <"$work/tree/game/interface/uiManager.cpp")
if out=$("$check" "$work/tree" 2>&1); then
    fail "an upward include from game/interface to game/screens passed"
elif ! grep -q "^game/interface/uiManager.cpp:$line: includes \"game/screens/uiMainMenuLogos.h\" of library game/screens" <<<"$out"; then
    fail "the refusal does not name the game file and line: $out"
fi

# The platform layer stands alone: it may not include the engine core.
fresh_copy
echo '#include "core/Log.h"' >>"$work/tree/platform/gl/GLBuffer.h"
if "$check" "$work/tree" >/dev/null 2>&1; then
    fail "the platform layer including core passed"
fi

# Downward, within one library, and from the entry point: all allowed.
fresh_copy
echo '#include "core/Log.h"' >>"$work/tree/render/hgeSprite.h"
echo '#include "render/hgeSprite.h"' >>"$work/tree/render/hgeAnimation.h"
echo '#include "game/screens/uiMainMenuLogos.h"' >>"$work/tree/program/main.cpp"
if ! out=$("$check" "$work/tree" 2>&1); then
    fail "downward includes were refused: $out"
fi

# A library folder nested in another's is its own library: the deeper folder owns its files.
fresh_copy
mkdir -p "$work/tree/render/late"
echo '#include "scene/CSceneObject.h"' >"$work/tree/render/late/Late.h"
sed -i 's|^add_subdirectory(app)$|add_subdirectory(render/late)\nadd_subdirectory(app)|' "$work/tree/CMakeLists.txt"
if ! out=$("$check" "$work/tree" 2>&1); then
    fail "a later library nested in an earlier one's folder was judged as the earlier one: $out"
fi

if ((failures)); then
    exit 1
fi
echo "layering check: all cases hold"
