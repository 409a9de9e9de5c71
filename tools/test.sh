#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors (into build-test/), fuzzes
# the property-list decoder (into build-test-fuzz/), and runs every test headless: in-process
# tests on Qt's offscreen platform, end-to-end tests in Xvfb. Then runs every test again built
# with AddressSanitizer and UBSan (into build-test-san/). Any finding fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh

# Runs every test of the build folder $1, with the environment variables NAME=value that follow.
# No test may reach a display of the caller's: the end-to-end tests start their own. Every entry
# has a timeout of its own; --timeout covers one added without. Under CI (CI=true) a test that did
# not run fails the run, whatever the reason: a skip there would hide what the run is to prove.
run_tests() {
  local build=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" \
    ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 300 \
    --parallel "$(nproc)" | tee "$build/ctest.log"
  case "${CI:-}" in
    true | 1)
      if grep -q 'The following tests did not run' "$build/ctest.log"; then
        echo "under CI=true every test must run; see the list above" >&2
        exit 1
      fi
      ;;
  esac
}

nimbrel_install_packages "${NIMBREL_BUILD_PACKAGES[@]}" "${NIMBREL_TEST_PACKAGES[@]}" \
  "${NIMBREL_FUZZ_PACKAGES[@]}"
cmake -S . -B build-test -G Ninja -DNIMBREL_WERROR=ON
cmake --build build-test

# The property-list decoder under libFuzzer, from its corpus, for a bounded time. Its progress
# goes to a log, shown only on a finding, so that the test runs below close the output.
mkdir -p build-test-fuzz
if ! fuzz/run.sh 60 build-test-fuzz > build-test-fuzz/run.log 2>&1; then
  tail -n 60 build-test-fuzz/run.log
  echo "fuzzing found a fault: see build-test-fuzz/artifacts/" >&2
  exit 1
fi
tail -n 3 build-test-fuzz/run.log

run_tests build-test

# The sanitizer build: a report stops the test that made it. Only leaks of system libraries under
# Qt are suppressed, each named in tools/lsan.supp.
cmake -S . -B build-test-san -G Ninja -DNIMBREL_WERROR=ON -DNIMBREL_SANITIZE=ON \
  -DNIMBREL_BUILD_BENCH=OFF
cmake --build build-test-san
run_tests build-test-san \
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp"
