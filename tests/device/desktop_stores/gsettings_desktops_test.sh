#!/usr/bin/env bash
# GNOME, Cinnamon and MATE keep the pointer settings in GSettings: the real
# dconf store on a private session bus, with each desktop's own schema
# installed, read back with `gsettings`. The same profile applied twice
# changes nothing the second time (dconf reports no change). The user's own
# values, set before the first apply, come back exactly with a restore.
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

# desktop schema speed-key speed-15 speed-20 speed-10 users-own-speed
check_desktop() {
  local desktop=$1 schema=$2 speed_key=$3 speed_15=$4
  export XDG_CURRENT_DESKTOP=$desktop
  if ! gsettings list-keys "$schema" >/dev/null 2>&1; then
    fail "$desktop: the schema $schema is not installed"
    return
  fi
  gsettings reset-recursively "$schema"
  gsettings set "$schema" accel-profile adaptive
  gsettings set "$schema" "$speed_key" "$7"
  gsettings set "$schema" double-click 321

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

  probe restore
  expect_line "restored acceleration" "$desktop"
  expect_line "restored speed" "$desktop"
  expect_line "restored double-click" "$desktop"
  [[ $(gsettings get "$schema" "$speed_key") == "$7" ]] ||
    fail "$desktop: the user's own speed $7 came back as $(gsettings get "$schema" "$speed_key")"
  [[ $(gsettings get "$schema" double-click) == 321 ]] ||
    fail "$desktop: the user's double-click came back as $(gsettings get "$schema" double-click)"
  [[ $(gsettings get "$schema" accel-profile) == "'adaptive'" ]] ||
    fail "$desktop: the user's accel-profile came back as $(gsettings get "$schema" accel-profile)"
  probe restore
  expect_line "nothing to restore" "$desktop: a second restore"
}

check_desktop GNOME org.gnome.desktop.peripherals.mouse speed 0.5 1.0 0.0 -0.37
check_desktop X-Cinnamon org.cinnamon.desktop.peripherals.mouse speed 0.5 1.0 0.0 0.123
# MATE's -1 is "the system's default", which speed 10 stands for.
check_desktop MATE org.mate.peripherals-mouse motion-acceleration 7.75 10.0 -1.0 3.25
[[ -s "$XDG_CONFIG_HOME/dconf/user" ]] || fail "no dconf database on disk"

# A dconf service that stops answering (stopped on this private bus) holds
# the write for half a second, not for D-Bus's 25 s: the change is reported
# as not taken, and the next steps do not wait again.
export XDG_CURRENT_DESKTOP=GNOME
dconf_pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path / \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID ca.desrt.dconf |
  sed -E 's/.*uint32 ([0-9]+).*/\1/')
[[ -n $dconf_pid ]] || fail "no dconf service on the private bus"
kill -STOP "$dconf_pid"
started=$SECONDS
probe apply 0 3 700 3
kill -CONT "$dconf_pid"
(( SECONDS - started < 10 )) || fail "the apply waited $((SECONDS - started)) s for a stopped dconf"
[[ $probe_output == *"refused"* && $probe_output != *"wrote"* ]] ||
  fail "a write to a stopped dconf was taken as done: $probe_output"

# Without the dconf module GIO keeps settings in memory only: nothing is
# taken for written.
GSETTINGS_BACKEND=memory probe apply 1 4 300 3
[[ $probe_output == "no writes" ]] || fail "GIO's memory store was written: $probe_output"
GSETTINGS_BACKEND=memory probe read
expect_line "acceleration=- speed=- double-click=- wheel-lines=-" "GIO's memory store"
finish "the GSettings desktops' stores"
