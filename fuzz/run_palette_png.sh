#!/usr/bin/env bash
# Builds the fuzzer of the direct palette-picture reader (clang, libFuzzer, AddressSanitizer and
# UBSan, linked with Qt's GUI library) and fuzzes it from the game's own pictures.
# Usage: fuzz/run_palette_png.sh SECONDS PICTURES_FOLDER [BUILD_FOLDER]
# Exit status 0 on a clean run, non-zero when an input crashes, trips a sanitizer, or decodes
# differently from Qt's own reader; the input is then left in <build folder>/artifacts/.
set -euo pipefail

seconds=${1:?seconds}
pictures=${2:?folder of .png pictures}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
out=${3:-$(mktemp -d /tmp/nimbrel-png-fuzz.XXXXXX)}
mkdir -p "$out/corpus" "$out/artifacts"

cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null || cxx=clang++
# Qt's libraries want position-independent code.
# shellcheck disable=SC2046
"$cxx" -std=c++20 -O1 -g -fPIC -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$repo" $(pkg-config --cflags Qt6Gui) \
  "$repo/platform/palette_png.cpp" "$here/palette_png_fuzz.cpp" \
  $(pkg-config --libs Qt6Gui) -o "$out/palette_png_fuzz"

# Seeds: the mat and a few faces, which are in the form the reader takes.
cp "$pictures"/Green.png "$pictures"/karuta0.png "$pictures"/karuta42.png "$out/corpus/"

echo "run_palette_png.sh: fuzzing for ${seconds}s in $out"
QT_QPA_PLATFORM=offscreen "$out/palette_png_fuzz" -max_total_time="$seconds" -max_len=300000 \
  -timeout=10 -artifact_prefix="$out/artifacts/" -print_final_stats=1 "$out/corpus"
