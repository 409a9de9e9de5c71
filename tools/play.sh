#!/usr/bin/env bash
# Installs what is missing, builds the game (Release, into build/) and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh

nimbrel_install_packages "${NIMBREL_BUILD_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DNIMBREL_BUILD_TESTS=OFF -DNIMBREL_BUILD_BENCH=OFF
cmake --build build
exec build/nimbrel
