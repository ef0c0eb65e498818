#!/usr/bin/env bash
# Builds the libFuzzer targets in a separate tree (build-fuzz) with clang and
# runs each one for a short, fixed time on its seed corpus. A crash, a leak or
# a sanitizer report fails the run. Without clang++ it says so and succeeds.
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
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="fuzz/artifacts/$name-" "$work" >"$work.log" 2>&1; then
    grep -m1 '^Done' "$work.log" | sed "s/^/fuzz-brief: $name: /" || true
  else
    echo "fuzz-brief: $name FAILED; see the input in fuzz/artifacts/ and the log:"
    tail -n 60 "$work.log"
    status=1
  fi
  rm -rf "$work" "$work.log"
done
exit "$status"
