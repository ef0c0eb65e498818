#!/usr/bin/env bash
# Runs the logic test suites (records, files, settings, profiles, macros, key
# names, the device link, the HID layer, the mouse model; not the window tests)
# under valgrind's memcheck, in a build without sanitizers of its own
# (build-valgrind). Any memory error or definite leak fails the run.
# Usage: scripts/valgrind-tests.sh   (./test.sh --valgrind calls it)
set -euo pipefail
cd "$(dirname "$0")/.."

suites=(
  files_test platform_hid_tests platform_image_tests profiles_records_test
  profiles_files_test macros_records_test macros_store_test language_test language_tables_test
  device_commands_tests device_link_tests sim_tests
)

cmake -S . -B build-valgrind -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWGMOUSE_TESTS=ON \
  -DWGMOUSE_SANITIZE=OFF -DWGMOUSE_WERROR=ON >/dev/null
cmake --build build-valgrind --target "${suites[@]}"

export QT_QPA_PLATFORM=offscreen WGMOUSE_HID_ROOT=/nonexistent-hid-root
status=0
for suite in "${suites[@]}"; do
  log=$(mktemp)
  echo "valgrind: $suite"
  if valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
      --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=30 \
      --suppressions=scripts/valgrind.supp "build-valgrind/$suite" --gtest_brief=1 \
      >"$log" 2>&1; then
    sed -n 's/^==[0-9]*== ERROR SUMMARY/  ERROR SUMMARY/p' "$log"
  else
    echo "valgrind: $suite FAILED:"
    tail -n 80 "$log"
    status=1
  fi
  rm -f "$log"
done
exit "$status"
