#!/usr/bin/env bash
# GNOME, Cinnamon and MATE keep the pointer settings in GSettings: the real
# dconf store on a private session bus, with each desktop's own schema
# installed, read back with `gsettings`. The same profile applied twice
# changes nothing the second time (dconf reports no change).
# Usage: gsettings_desktops_test.sh PROBE
set -euo pipefail
here=$(dirname "$0")
source "$here/store_test_support.sh"
probe_program=$1

if [[ "${2:-}" != --inside-session ]]; then
  require_tools dbus-run-session gsettings dconf
  make_scratch_home
  # The dconf service writes under the HOME of the bus that starts it.
  export GSETTINGS_BACKEND=dconf
  status=0
  dbus-run-session -- "$0" "$probe_program" --inside-session || status=$?
  exit "$status"
fi

# desktop schema speed-key accel-key  speed-15-stored
check_desktop() {
  local desktop=$1 schema=$2 speed_key=$3 speed_15=$4
  export XDG_CURRENT_DESKTOP=$desktop
  if ! gsettings list-keys "$schema" >/dev/null 2>&1; then
    fail "$desktop: the schema $schema is not installed"
    return
  fi
  gsettings reset-recursively "$schema"
  gsettings set "$schema" accel-profile adaptive

  probe apply 0 15 550 7
  expect_line "wrote acceleration 0" "$desktop"
  expect_line "wrote speed 15" "$desktop"
  expect_line "wrote double-click 550" "$desktop"
  [[ "$probe_output" != *wheel-lines* ]] || fail "$desktop: wheel lines written: $probe_output"
  [[ $(gsettings get "$schema" accel-profile) == "'flat'" ]] ||
    fail "$desktop: accel-profile is $(gsettings get "$schema" accel-profile)"
  [[ $(gsettings get "$schema" "$speed_key") == "$speed_15" ]] ||
    fail "$desktop: $speed_key is $(gsettings get "$schema" "$speed_key"), not $speed_15"
  [[ $(gsettings get "$schema" double-click) == 550 ]] ||
    fail "$desktop: double-click is $(gsettings get "$schema" double-click)"

  # dconf reports every change of the store; the second apply causes none.
  dconf watch / >"$scratch/watch.$desktop" 2>&1 &
  local watcher=$!
  sleep 0.3
  probe apply 0 15 550 7
  expect_no_writes "$desktop: the same profile again"
  sleep 0.3
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  [[ ! -s "$scratch/watch.$desktop" ]] ||
    fail "$desktop: the store changed on the second apply: $(cat "$scratch/watch.$desktop")"

  probe speeds
  [[ $(gsettings get "$schema" "$speed_key") == "$5" ]] ||
    fail "$desktop: speed 20 is stored as $(gsettings get "$schema" "$speed_key"), not $5"
  probe apply 1 10 400 3
  expect_line "wrote acceleration 1" "$desktop"
  [[ $(gsettings get "$schema" accel-profile) == "'adaptive'" ]] ||
    fail "$desktop: accel-profile is $(gsettings get "$schema" accel-profile) after turning it on"
  [[ $(gsettings get "$schema" "$speed_key") == "$6" ]] ||
    fail "$desktop: speed 10 is stored as $(gsettings get "$schema" "$speed_key"), not $6"
}

check_desktop GNOME org.gnome.desktop.peripherals.mouse speed 0.5 1.0 0.0
check_desktop X-Cinnamon org.cinnamon.desktop.peripherals.mouse speed 0.5 1.0 0.0
# MATE's -1 is "the system's default", which speed 10 stands for.
check_desktop MATE org.mate.peripherals-mouse motion-acceleration 7.75 10.0 -1.0
[[ -s "$XDG_CONFIG_HOME/dconf/user" ]] || fail "no dconf database on disk"
finish "the GSettings desktops' stores"
