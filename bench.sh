#!/usr/bin/env bash
# Builds a release tree (build-bench) and prints the program's figures in one
# run: start-up time and memory, the cost of sitting idle in the tray and of
# reading a moving mouse's node beside a bare reader of it (1000 and 8000
# motion reports a second), whole profile writes (factory and worst case,
# after an Apply that changed one profile), the skin engine's redraw and hover
# step, and last the tray benchmark: docking time, memory, wake-ups and the
# window's opening on a headless desktop, side by side with a bare Qt tray
# icon. Extra arguments go to every Google Benchmark program (for example
# --benchmark_format=json); TRAY_ROUNDS sets the tray benchmark's rounds.
# Usage: ./bench.sh [benchmark options]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh bench
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DWGMOUSE_BENCH=ON \
  -DWGMOUSE_TESTS=OFF -DWGMOUSE_SANITIZE=OFF >/dev/null
benchmarks=(bench_program bench_device bench_skin)
cmake --build build-bench --target "${benchmarks[@]}" tray_yardstick wgmousectl

export QT_QPA_PLATFORM=offscreen
echo "Machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for benchmark in "${benchmarks[@]}"; do
  echo
  "build-bench/$benchmark" "$@"
done

echo
# A desktop of its own: the offscreen platform is for the programs above only.
env -u QT_QPA_PLATFORM python3 bench/tray_benchmark.py build-bench --rounds "${TRAY_ROUNDS:-3}"
