#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# Arguments go to wgmouse (for example ./run.sh --simulate).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
exec build/wgmouse "$@"
