#!/usr/bin/env bash
# Takes the README's pictures of the real program: builds it, then runs it
# on a private headless X desktop (Xvfb, openbox, trayer) with the emulated
# mouse and saves the button page, the DPI page, the macro manager, the tray
# menu and the button page on a screen at 200 % as PNG files in
# docs/screenshots/.
# Usage: scripts/screenshots.sh [BUILD_FOLDER]   (default: build, as ./run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build}"
scripts/install-deps.sh test
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target wgmouse wgmouse-sim wgmousectl wgmouse_skins
build="$(cd "$build" && pwd)"
cd tests/e2e
exec python3 -m harness.screenshots --wgmouse "$build/wgmouse" \
  --wgmouse-sim "$build/wgmouse-sim" --wgmousectl "$build/wgmousectl" \
  --skins "$build/skins" --out "$root/docs/screenshots"
