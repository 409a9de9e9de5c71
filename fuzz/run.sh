#!/usr/bin/env bash
# Builds the property-list fuzzer (clang, libFuzzer, AddressSanitizer and UBSan), replays the kept
# regression inputs, then fuzzes from the seed corpus for a bounded time.
# Usage: fuzz/run.sh [seconds, default 60] [build folder, default a new one under /tmp]
# Exit status 0 on a clean run, non-zero when an input crashes or trips a sanitizer; the input is
# then left in <build folder>/artifacts/.
set -euo pipefail
shopt -s nullglob

seconds=${1:-60}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
out=${2:-$(mktemp -d /tmp/nimbrel-fuzz.XXXXXX)}
mkdir -p "$out/corpus" "$out/artifacts"

cxx=${CXX_FUZZ:-}
if [[ -z $cxx ]]; then
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null; then cxx=$candidate; break; fi
  done
fi
[[ -n $cxx ]] || { echo "run.sh: no clang++ found" >&2; exit 2; }

# The codec needs no Qt: it is built alone with the exceptions it raises.
"$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -I"$repo" "$repo/platform/property_list.cpp" "$repo/platform/exceptions.cpp" \
  "$here/property_list_fuzz.cpp" -o "$out/property_list_fuzz"

regressions=("$here"/regressions/*)
if ((${#regressions[@]})); then
  echo "run.sh: replaying ${#regressions[@]} regression input(s)"
  "$out/property_list_fuzz" "${regressions[@]}"
fi

echo "run.sh: fuzzing for ${seconds}s in $out"
"$out/property_list_fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -dict="$here/property_list.dict" -artifact_prefix="$out/artifacts/" -print_final_stats=1 \
  "$out/corpus" "$here/corpus"
