#!/usr/bin/env bash
# Installs what is missing, builds the test tree with sanitizers and runs every
# test headless. The exit code is the tests' verdict.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWGMOUSE_TESTS=ON -DWGMOUSE_SANITIZE=ON -DWGMOUSE_WERROR=ON >/dev/null
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
cd build-test
ctest --output-on-failure -j2 --timeout 300
cd ..
# A short libFuzzer run of every fuzz target (when clang is there).
scripts/fuzz-brief.sh
