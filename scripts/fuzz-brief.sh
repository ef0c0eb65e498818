#!/usr/bin/env bash
# Builds the libFuzzer targets in a separate tree (build-fuzz) with clang and
# runs each one for a short, fixed time on its seed corpus. A crash, a leak or
# a sanitizer report fails the run; the end lists the executions and the
# verdict of each target. Without clang it fails: a run that fuzzed nothing
# must not pass for one that found nothing (scripts/install-deps.sh test
# installs clang).
# Usage: scripts/fuzz-brief.sh [seconds per target, default 20]
#        scripts/fuzz-brief.sh --runs N   (N executions per target, no time limit)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == --runs ]]; then
  [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz-brief: --runs needs a positive count" >&2; exit 2; }
  limit=(-runs="$2")
  budget="$2 executions"
else
  seconds="${1:-20}"
  [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz-brief: seconds must be a positive number" >&2; exit 2; }
  limit=(-max_total_time="$seconds")
  budget="${seconds}s"
fi
if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz-brief: FAILED: clang is not installed, so nothing was fuzzed" \
    "(scripts/install-deps.sh test installs it)" >&2
  exit 1
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWGMOUSE_FUZZ=ON >/dev/null
# Every fuzzer is a target named fuzz_<what> (see cmake/Fuzzing.cmake).
mapfile -t targets < <(cmake --build build-fuzz --target help | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\):.*/\1/p' | sort -u)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz-brief: FAILED: no fuzz targets were found" >&2
  exit 1
fi
cmake --build build-fuzz --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The default quarantine (256 MB) keeps every freed block away from reuse, so
# the many small allocations of an execution land on fresh pages each time;
# page faults then took a quarter of the macro target's time. 16 MB still
# holds the blocks freed by hundreds of executions for use-after-free checks.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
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
  echo "fuzz-brief: $name for $budget"
  verdict="no crash"
  started=$SECONDS
  if ! "$fuzzer" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="fuzz/artifacts/$name-" "$work" >"$work.log" 2>&1; then
    echo "fuzz-brief: $name FAILED; see the input in fuzz/artifacts/ and the log:"
    tail -n 60 "$work.log"
    verdict="CRASH: $(sed -n 's/.*Test unit written to \(.*\)/\1/p' "$work.log" | head -n 1)"
    status=1
  fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work.log" | tail -n 1)
  summary+=("$(printf '%-26s %10s executions %6ss  %s' "$name" "${executions:-?}" \
    "$((SECONDS - started))" "$verdict")")
  rm -rf "$work" "$work.log"
done
echo "fuzz-brief: results ($budget per target; load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '  %s\n' "${summary[@]}"
exit "$status"
