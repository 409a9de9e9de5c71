#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors (into build-test/) and runs
# every test headless: in-process tests on Qt's offscreen platform, end-to-end tests in Xvfb.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh

nimbrel_install_packages "${NIMBREL_BUILD_PACKAGES[@]}" "${NIMBREL_TEST_PACKAGES[@]}"
cmake -S . -B build-test -G Ninja -DNIMBREL_WERROR=ON
cmake --build build-test
# No test may reach a display of the caller's: the end-to-end tests start their own.
env -u DISPLAY -u WAYLAND_DISPLAY \
  ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
