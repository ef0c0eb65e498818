#!/usr/bin/env bash
# Runs one scenario against one kind of receiver.
# Usage: run_scenario.sh SCENARIO_FILE KIND WORK
# The environment names the programs: WGMOUSE_SIM, WGMOUSECTL, WGMOUSE.
# The scenario's verdict is in WORK/failures.txt (empty: passed); the exit
# status is 0 unless the scenario could not run at all.
set -uo pipefail
scenario=$1
KIND=$2
WORK=$3
# A kernel receiver means modules, gadgets and devices of the running kernel:
# only in the test's virtual machine, never on the machine that starts it.
# shellcheck source=guest_mark.sh
source "$(dirname "$0")/guest_mark.sh"
if [[ $KIND != emulated ]] && ! in_test_guest; then
  echo "run_scenario.sh: $KIND runs only in the kernel tests' virtual machine" >&2
  exit 2
fi
rm -rf "$WORK"
mkdir -p "$WORK"
if [[ $KIND == emulated ]]; then
  export WGMOUSE_HID_ROOT="$WORK/hidroot"
  mkdir -p "$WGMOUSE_HID_ROOT/dev" "$WGMOUSE_HID_ROOT/sys/class/hidraw"
else
  unset WGMOUSE_HID_ROOT
fi
# shellcheck source=scenario_lib.sh
source "$(dirname "$0")/scenario_lib.sh"
scenario_started=$(date +%s%N)
# shellcheck disable=SC1090
source "$scenario"
stop_all
echo "$((($(date +%s%N) - scenario_started) / 1000000))" >"$WORK/milliseconds"
