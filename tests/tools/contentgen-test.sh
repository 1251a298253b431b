#!/usr/bin/env bash
# The content generator and the packer it feeds: the sample's recipes give the same bytes on every run; a faulty
# recipe fails with its file and line and writes nothing; a folder the generator did not write is never emptied,
# and its own folder is emptied of stale files; the packer takes several folders and refuses one entry twice.
# The test's time is its work's: two runs over the sample's recipes (most of it) and a few small ones. Its budget
# in the build only catches a hang; a generator run that loops is stopped by its budget of processor time, which
# a busy machine does not use up faster.
set -euo pipefail
contentgen=${1:?usage: contentgen-test.sh CONTENTGEN ZIPPACK SOURCE_DIR}
zippack=${2:?usage: contentgen-test.sh CONTENTGEN ZIPPACK SOURCE_DIR}
source_dir=${3:?usage: contentgen-test.sh CONTENTGEN ZIPPACK SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

recipes=("$source_dir"/data/recipes/*.txt)
# A full run takes under half a minute of processor time under the sanitizers.
ulimit -t 300

# Deterministic: two runs, the same files byte for byte.
status=0
"$contentgen" "$work/first" "${recipes[@]}" >/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the sample recipes were refused (status $status)"
status=0
"$contentgen" "$work/second" "${recipes[@]}" >/dev/null || status=$?
[ "$status" -eq 0 ] || fail "the sample recipes were refused the second time (status $status)"
diff -r "$work/first" "$work/second" >/dev/null || fail "two runs gave different files"
[ -s "$work/first/zr0/sounds/effects/snd-teleport-effect.wav" ] || fail "no teleport sound"
[ "$(head -c 8 "$work/first/zr0/graphics/effects/funnel-dot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "funnel-dot.png is not a PNG"
[ "$(head -c 4 "$work/first/zr1/locations/loft/clip/lantern.ogv")" = OggS ] || fail "the lantern clip is not an Ogg file"
cmp -s "$work/first/zr0/fonts/ui/dejavu-sans.ttf" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ||
    fail "the font is not a copy of the system's"

# Faulty recipes: status 1, the file and line named, nothing written.
check_refused() { # name, expected line, recipe text
    printf '%b' "$3" >"$work/$1.txt"
    local status=0 out
    out=$("$contentgen" "$work/out-$1" "$work/$1.txt" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "$1: status $status, expected 1"
    [[ "$out" == *"$work/$1.txt:$2: error:"* ]] || fail "$1: no \"file:$2\" in: $out"
    [ ! -e "$work/out-$1" ] || fail "$1: something was written"
}
check_refused unknown-step 3 'image a.png 4 4\n    fill #000000\n    sparkle 1 2\n'
check_refused bad-number 2 'image a.png 4 4\n    circle 2 2 x #FFFFFF\n'
check_refused bad-colour 2 'image a.png 4 4\n    fill #GG0000\n'
check_refused arguments 3 '# comment\nsound s.wav 22050\n    tone 0 1 440\n'
check_refused before-output 1 'fill #FFFFFF\n'
check_refused escaping-path 1 'image ../a.png 4 4\n'
check_refused absolute-path 1 'image /tmp/a.png 4 4\n'
check_refused extension 1 'sound s.png 22050\n'
check_refused size 1 'image a.png 0 4\n'
check_refused range 2 'sound s.wav 22050\n    tone 0 1 440 440 2 0 0\n'
check_refused twice 4 'image a.png 4 4\n    fill #FFFFFF\n\nimage a.png 2 2\n'
check_refused font-missing 1 'font f.ttf NoSuchFace.ttf\n'
check_refused font-path 1 'font f.ttf ../dejavu/DejaVuSans.ttf\n'
check_refused font-steps 2 'font f.ttf DejaVuSans.ttf\n    fill #FFFFFF\n'
check_refused font-extension 1 'font f.png DejaVuSans.ttf\n'
check_refused clip-step 2 'clip c.ogv 32 32 4\n    tone 0 1 440 440 1 0 0\n'
check_refused clip-frames 1 'clip c.ogv 32 32 0\n'

# A folder it did not write is left alone; its own is emptied of what a recipe no longer names.
mkdir -p "$work/foreign" && touch "$work/foreign/keep"
status=0
"$contentgen" "$work/foreign" "${recipes[@]}" >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a foreign folder was written into"
[ -e "$work/foreign/keep" ] || fail "a foreign folder was emptied"
touch "$work/first/zr0/stale.png"
printf 'image zr0/fresh.png 4 4\n    fill #FFFFFF\n' >"$work/fresh.txt"
"$contentgen" "$work/first" "$work/fresh.txt" >/dev/null || fail "the generator's own folder was refused"
[ -s "$work/first/zr0/fresh.png" ] || fail "the fresh recipe wrote nothing"
[ ! -e "$work/first/zr0/stale.png" ] || fail "a stale file survived"
[ ! -e "$work/first/zr0/sounds/effects/snd-teleport-effect.wav" ] || fail "a file of the former recipes survived"

# The packer: files of several folders in one pack; the same entry from two folders is refused.
mkdir -p "$work/a/x" "$work/b/y" && echo one >"$work/a/x/one.txt" && echo two >"$work/b/y/two.txt"
"$zippack" "$work/both.pak" "$work/a" "$work/b" >/dev/null || fail "two folders were not packed"
if command -v unzip >/dev/null; then
    listing=$(unzip -Z1 "$work/both.pak")
    [[ "$listing" == *"x/one.txt"* && "$listing" == *"y/two.txt"* ]] || fail "the pack lacks an entry: $listing"
fi
mkdir -p "$work/c/x" && echo again >"$work/c/x/one.txt"
status=0
"$zippack" "$work/clash.pak" "$work/a" "$work/c" >/dev/null 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "one entry from two folders was packed"

[ "$failures" -eq 0 ] && echo "contentgen-test: all checks passed"
exit "$failures"
