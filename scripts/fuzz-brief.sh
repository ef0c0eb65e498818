#!/usr/bin/env bash
# Builds the libFuzzer targets in a separate tree (build-fuzz) with clang and
# runs each one for a short, fixed time on its seed corpus. A crash, a leak or
# a sanitizer report fails the run; the end lists the executions and the
# verdict of each target. Without clang++ it says so and succeeds.
# Usage: scripts/fuzz-brief.sh [seconds per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-20}"
if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz-brief: clang is not installed; no fuzzing run"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWGMOUSE_FUZZ=ON >/dev/null
# Every fuzzer is a target named fuzz_<what> (see cmake/Fuzzing.cmake).
mapfile -t targets < <(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p' | sort -u)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz-brief: no fuzz targets"
  exit 0
fi
cmake --build build-fuzz --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
summary=()
for fuzzer in build-fuzz/fuzz/*; do
  [[ -f "$fuzzer" && -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  # New inputs go to a scratch copy; the committed seeds stay as they are.
  work=$(mktemp -d)
  if [[ -d "fuzz/corpus/$name" ]]; then
    cp -r "fuzz/corpus/$name/." "$work/"
  fi
  mkdir -p fuzz/artifacts
  echo "fuzz-brief: $name for ${seconds}s"
  verdict="no crash"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="fuzz/artifacts/$name-" "$work" >"$work.log" 2>&1; then
    echo "fuzz-brief: $name FAILED; see the input in fuzz/artifacts/ and the log:"
    tail -n 60 "$work.log"
    verdict="CRASH: $(sed -n 's/.*Test unit written to \(.*\)/\1/p' "$work.log" | head -n 1)"
    status=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work.log" | tail -n 1)
  summary+=("$(printf '%-26s %10s executions  %s' "$name" "${executions:-?}" "$verdict")")
  rm -rf "$work" "$work.log"
done
echo "fuzz-brief: results (${seconds}s per target)"
printf '  %s\n' "${summary[@]}"
exit "$status"
