#!/usr/bin/env bash
# Installs what is missing, builds the test tree with sanitizers and runs every
# test headless, and builds and checks the Debian package. The exit code is the
# tests' verdict.
# ./test.sh --valgrind runs the logic tests under memcheck instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
# Debian's kernel for the kernel tests, unpacked once into a cache; without
# it those tests are skipped with the reason.
scripts/fetch-test-kernel.sh || echo "The kernel tests will be skipped: no test kernel."
# The folder stack, widget headers only in the platform layer, formatting:
# checked before anything is built.
python3 -B tools/check_layers.py
# Let ccache share objects between clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [[ "${1:-}" == --valgrind ]]; then
  exec scripts/valgrind-tests.sh
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DWGMOUSE_TESTS=ON -DWGMOUSE_E2E=ON -DWGMOUSE_SANITIZE=ON -DWGMOUSE_WERROR=ON >/dev/null
cmake --build build-test

# The Debian package from a release build of its own, checked with lintian: a
# stage that runs beside the fuzzing and the tests, at a lower priority, on
# the processor time they leave while a fuzzer runs on one processor or a
# test waits for a program or the virtual machine. Its output follows theirs.
package_log=$(mktemp)
(
  nice -n 10 scripts/build-package.sh build-package &&
    tests/install/package_check.sh build-package/wgmouse_*.deb
) >"$package_log" 2>&1 &
package_stage=$!

# A short libFuzzer run of every fuzz target (a missing clang fails it); its
# verdict counts, but the unit tests run either way.
fuzz_status=0
scripts/fuzz-brief.sh || fuzz_status=$?

export QT_QPA_PLATFORM=offscreen
test_status=0
(cd build-test && ctest --output-on-failure -j2 --timeout 300) || test_status=$?

package_status=0
wait "$package_stage" || package_status=$?
echo "The Debian package stage:"
cat "$package_log"
rm -f "$package_log"
if [[ $fuzz_status -ne 0 ]]; then
  echo "The fuzzing run failed (see above)."
  exit "$fuzz_status"
fi
if [[ $package_status -ne 0 ]]; then
  echo "The Debian package failed its build or check (see above)."
  exit "$package_status"
fi
exit "$test_status"
