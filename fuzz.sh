#!/usr/bin/env bash
# Fuzzes every parser of outside data (BMP pictures, skin description files,
# HID report descriptors, profile files, the macro file, the settings files)
# for a bounded time each, in a clang build of its own (build-fuzz), and lists
# the executions and crashes per target. A crash input is kept in
# fuzz/artifacts/. ./test.sh runs the same thing briefly.
# Usage: ./fuzz.sh [seconds per target, default 120]
#        ./fuzz.sh --runs N   (N executions per target, e.g. 1000000)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [[ $# -eq 0 ]]; then
  set -- 120
fi
exec scripts/fuzz-brief.sh "$@"
