#!/usr/bin/env bash
# scripts/fuzz-brief.sh on a machine without clang: a run that fuzzed nothing
# must fail with the reason, not pass for one that found nothing.
set -uo pipefail
script="$1/scripts/fuzz-brief.sh"
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
# Every program the script may reach before the check, and no compiler.
for program in dirname cmake ninja sed sort; do
  ln -s "$(command -v "$program")" "$tools/$program"
done
output=$(PATH="$tools" /bin/bash "$script" 1 2>&1)
status=$?
if ((status == 0)); then
  echo "FAIL: fuzz-brief.sh passed without clang: $output"
  exit 1
fi
if [[ $output != *"clang is not installed"* ]]; then
  echo "FAIL: fuzz-brief.sh failed without saying why: $output"
  exit 1
fi
