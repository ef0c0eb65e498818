#!/usr/bin/env bash
# Builds a release tree (build-bench) and prints the program's figures in one
# run: start-up time and memory, the cost of sitting idle in the tray, whole
# profile writes (factory and worst case), and the skin engine's redraw and
# hover step. Extra arguments go to every benchmark program (for example
# --benchmark_format=json).
# Usage: ./bench.sh [benchmark options]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DWGMOUSE_BENCH=ON \
  -DWGMOUSE_TESTS=OFF -DWGMOUSE_SANITIZE=OFF >/dev/null
benchmarks=(bench_program bench_device bench_skin)
cmake --build build-bench --target "${benchmarks[@]}"

export QT_QPA_PLATFORM=offscreen
echo "Machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for benchmark in "${benchmarks[@]}"; do
  echo
  "build-bench/$benchmark" "$@"
done
