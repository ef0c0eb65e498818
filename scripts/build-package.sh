#!/usr/bin/env bash
# Builds the Debian package in a release build folder of its own (default
# build-package) and prints its path: cpack -G DEB, laid out for /usr.
# Usage: scripts/build-package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Debian's compiler and linker flags, every hardening option included; no
# debugging data, which the package strips anyway.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build"
rm -f "$build"/wgmouse_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/wgmouse_*.deb
