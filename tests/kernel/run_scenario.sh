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
