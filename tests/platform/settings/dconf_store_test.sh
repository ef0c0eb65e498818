#!/usr/bin/env bash
# The desktop's mouse settings in GNOME's real settings store: a profile write
# through wgmousectl to the emulated mouse, in a private session bus with the
# dconf service, leaves the desktop's double-click time and acceleration
# profile at the profile's values, in the dconf database on disk.
# Usage: dconf_store_test.sh WGMOUSECTL WGMOUSE_SIM
set -euo pipefail

schema=org.gnome.desktop.peripherals.mouse
dconf_path=/org/gnome/desktop/peripherals/mouse

if [[ "${1:-}" != --inside-session ]]; then
  missing=()
  for tool in dbus-run-session gsettings dconf; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  if [[ ${#missing[@]} -ne 0 ]]; then
    echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh test installs them)" >&2
    exit 1
  fi
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home" "$scratch/data" "$scratch/hid/dev" "$scratch/hid/sys/class/hidraw"
  mkdir -m 0700 "$scratch/runtime"
  # The dconf service writes under the HOME of the bus that starts it, so
  # everything is set before the bus starts.
  export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
  # GNOME is the desktop whose store this is.
  export XDG_RUNTIME_DIR="$scratch/runtime" GSETTINGS_BACKEND=dconf XDG_CURRENT_DESKTOP=GNOME
  export WGMOUSE_HOME="$scratch/data" WGMOUSE_HID_ROOT="$scratch/hid" SCRATCH="$scratch"
  unset DBUS_SESSION_BUS_ADDRESS GSETTINGS_SCHEMA_DIR XDG_CONFIG_DIRS WGMOUSE_DESKTOP
  status=0
  dbus-run-session -- "$0" --inside-session "$@" || status=$?
  exit "$status"
fi

wgmousectl=$2
wgmouse_sim=$3
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

gsettings list-keys "$schema" >/dev/null ||
  { echo "FAIL: the schema $schema is not installed (gsettings-desktop-schemas)" >&2; exit 1; }
"$wgmousectl" init >/dev/null

profile=$("$wgmousectl" show 1)
double_click=$(sed -n 's/^ *Double-click time: \([0-9]*\) ms$/\1/p' <<<"$profile")
precision=$(sed -n 's/^ *Enhance pointer precision: \(on\|off\)$/\1/p' <<<"$profile")
[[ -n "$double_click" && -n "$precision" ]] ||
  { echo "FAIL: cannot read the profile's desktop settings:" >&2; echo "$profile" >&2; exit 1; }
if [[ $precision == on ]]; then wanted_profile=adaptive other_profile=flat; else
  wanted_profile=flat other_profile=adaptive; fi
# The desktop starts with other values, so only a write makes them the profile's.
other_double_click=$((double_click == 400 ? 600 : 400))
gsettings set "$schema" double-click "$other_double_click"
gsettings set "$schema" accel-profile "$other_profile"

# The emulated mouse serves until told to quit.
mkfifo "$SCRATCH/orders"
"$wgmouse_sim" --root "$WGMOUSE_HID_ROOT" <"$SCRATCH/orders" >"$SCRATCH/sim.out" \
  2>"$SCRATCH/sim.log" &
sim_pid=$!
exec 3>"$SCRATCH/orders"
for _ in $(seq 200); do
  grep -q serving "$SCRATCH/sim.log" && break
  sleep 0.1
done
grep -q serving "$SCRATCH/sim.log" ||
  { cat "$SCRATCH/sim.log" >&2; fail "the emulated mouse did not start"; }

"$wgmousectl" apply 1 >"$SCRATCH/apply.log" 2>&1 ||
  { cat "$SCRATCH/apply.log" >&2; fail "wgmousectl apply 1 failed"; }
echo quit >&3
exec 3>&-
wait "$sim_pid" || true

# Read back by GSettings, as the desktop reads them, and from the database.
shown_double_click=$(gsettings get "$schema" double-click)
shown_profile=$(gsettings get "$schema" accel-profile)
[[ "$shown_double_click" == "$double_click" ]] ||
  fail "double-click is $shown_double_click, the profile's is $double_click"
[[ "$shown_profile" == "'$wanted_profile'" ]] ||
  fail "accel-profile is $shown_profile, the profile's precision $precision means '$wanted_profile'"
stored=$(dconf read "$dconf_path/double-click")
[[ "$stored" == "$double_click" ]] || fail "the dconf database holds double-click '$stored'"
[[ -s "$XDG_CONFIG_HOME/dconf/user" ]] || fail "no dconf database on disk in $XDG_CONFIG_HOME/dconf"

# The desktop's own values, kept before the write (in a file of the user's
# alone), come back with a restore.
[[ $(stat -c %a "$WGMOUSE_HOME/desktopOriginals.txt") == 600 ]] ||
  fail "the kept values are in a file of mode $(stat -c %a "$WGMOUSE_HOME/desktopOriginals.txt")"
"$wgmousectl" desktop restore >"$SCRATCH/restore.log" 2>&1 ||
  { cat "$SCRATCH/restore.log" >&2; fail "wgmousectl desktop restore failed"; }
[[ $(gsettings get "$schema" double-click) == "$other_double_click" ]] ||
  fail "the restored double-click is $(gsettings get "$schema" double-click), not $other_double_click"
[[ $(gsettings get "$schema" accel-profile) == "'$other_profile'" ]] ||
  fail "the restored accel-profile is $(gsettings get "$schema" accel-profile)"
"$wgmousectl" desktop restore >"$SCRATCH/restore.log" 2>&1
grep -q "No desktop setting to restore" "$SCRATCH/restore.log" ||
  fail "a second restore did more: $(cat "$SCRATCH/restore.log")"

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) of the dconf store failed" >&2
  exit 1
fi
echo "dconf store check passed: double-click $double_click, accel-profile $wanted_profile"
