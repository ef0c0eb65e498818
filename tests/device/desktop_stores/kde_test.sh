#!/usr/bin/env bash
# KDE Plasma keeps the double-click interval and wheel lines in kdeglobals and
# the pointer settings in kcminputrc, read back here with KDE's own
# kreadconfig5. On a private session bus a stand-in for KWin's input-device
# interface (fake_kwin.py; there is no KWin without a real pointer device)
# records what the running session is told: the pointer settings per mouse
# on Wayland, the global-settings notice for the others.
# Usage: kde_test.sh PROBE
set -euo pipefail
here=$(dirname "$0")
source "$here/store_test_support.sh"
probe_program=$1

if [[ "${2:-}" != --inside-session ]]; then
  require_tools dbus-run-session kreadconfig5 /usr/bin/python3
  /usr/bin/python3 -c "import dbus, gi" 2>/dev/null ||
    { echo "FAIL: python3-dbus and python3-gi are missing" >&2; exit 1; }
  make_scratch_home
  status=0
  dbus-run-session -- "$0" "$probe_program" --inside-session || status=$?
  exit "$status"
fi

export XDG_CURRENT_DESKTOP=KDE
config=$XDG_CONFIG_HOME
kwin_log=$scratch/kwin.log
read_kde() { kreadconfig5 --file "$1" "${@:2}"; }

start_kwin() {
  : >"$kwin_log"
  /usr/bin/python3 "$here/fake_kwin.py" "$kwin_log" "$@" &
  kwin=$!
  for _ in $(seq 100); do
    grep -qx ready "$kwin_log" && return
    sleep 0.1
  done
  fail "the stand-in for KWin did not start"
  exit 1
}
stop_kwin() {
  kill "$kwin" 2>/dev/null || true
  wait "$kwin" 2>/dev/null || true
}
expect_kwin() {
  grep -qxF -- "$1" "$kwin_log" || fail "KWin was not told '$1'; it was told:"$'\n'"$(cat "$kwin_log")"
}

# --- X11: the [Mouse] group, and every other line of the files kept.
export XDG_SESSION_TYPE=x11
cat >"$config/kdeglobals" <<'END'
[General]
ColorScheme=BreezeDark

[KDE]
SingleClick=false
WheelScrollLines=3
END
cat >"$config/kcminputrc" <<'END'
[Mouse]
XLbInptPointerAcceleration=-0.37
END
start_kwin
probe apply 0 15 550 7
for line in "wrote acceleration 0" "wrote speed 15" "wrote double-click 550" "wrote wheel-lines 7"; do
  expect_line "$line" "X11"
done
[[ $(read_kde kdeglobals --group KDE --key DoubleClickInterval) == 550 ]] || fail "DoubleClickInterval"
[[ $(read_kde kdeglobals --group KDE --key WheelScrollLines) == 7 ]] || fail "WheelScrollLines"
[[ $(read_kde kdeglobals --group KDE --key SingleClick) == false ]] || fail "SingleClick was lost"
[[ $(read_kde kdeglobals --group General --key ColorScheme) == BreezeDark ]] ||
  fail "ColorScheme was lost"
[[ $(read_kde kcminputrc --group Mouse --key XLbInptPointerAcceleration) == 0.500 ]] ||
  fail "XLbInptPointerAcceleration is $(read_kde kcminputrc --group Mouse --key XLbInptPointerAcceleration)"
[[ $(read_kde kcminputrc --group Mouse --key XLbInptAccelProfileFlat) == true ]] ||
  fail "XLbInptAccelProfileFlat is $(read_kde kcminputrc --group Mouse --key XLbInptAccelProfileFlat)"
sleep 0.3
expect_kwin "notifyChange 3 0"
expect_kwin "ConfigChanged KDE DoubleClickInterval"
expect_kwin "ConfigChanged KDE WheelScrollLines"
[[ $(grep -c event "$kwin_log") == 0 ]] || fail "KWin's devices were set on X11: $(cat "$kwin_log")"

before=$(cat "$config/kdeglobals" "$config/kcminputrc" | md5sum)
: >"$kwin_log"
probe apply 0 15 550 7
expect_no_writes "X11: the same profile again"
[[ $(cat "$config/kdeglobals" "$config/kcminputrc" | md5sum) == "$before" ]] ||
  fail "the files changed on the second apply"
sleep 0.3
[[ ! -s "$kwin_log" ]] || fail "the session was told of a change that was none: $(cat "$kwin_log")"
probe speeds

# The user's own values come back: the speed exactly, the double-click time
# Plasma's default (it had none), the wheel lines as they were.
probe restore
expect_line "restored speed" "X11 restore"
[[ $(read_kde kcminputrc --group Mouse --key XLbInptPointerAcceleration) == -0.370 ]] ||
  fail "the user's speed came back as $(read_kde kcminputrc --group Mouse --key XLbInptPointerAcceleration)"
[[ $(read_kde kdeglobals --group KDE --key DoubleClickInterval) == 400 ]] ||
  fail "the double-click came back as $(read_kde kdeglobals --group KDE --key DoubleClickInterval)"
[[ $(read_kde kdeglobals --group KDE --key WheelScrollLines) == 3 ]] ||
  fail "the wheel lines came back as $(read_kde kdeglobals --group KDE --key WheelScrollLines)"
[[ $(read_kde kcminputrc --group Mouse --key XLbInptAccelProfileFlat) == false ]] ||
  fail "the acceleration came back as flat"
probe apply 0 15 550 7

# An entry the administrator locked is left as it is.
sed -i 's/^WheelScrollLines=.*/WheelScrollLines[$i]=4/' "$config/kdeglobals"
probe apply 0 15 550 9
expect_line "refused wheel-lines 9" "a locked entry"
grep -qxF 'WheelScrollLines[$i]=4' "$config/kdeglobals" || fail "the locked entry was changed"
stop_kwin

# --- Wayland: KWin's pointer devices, each in its own kcminputrc group: only
# the gaming mouse's (4617:1) is changed; the other mouse and the touchpad
# keep what their user set.
export XDG_SESSION_TYPE=wayland
mouse_group=(--group Libinput --group 4617 --group 1 --group "Gaming Receiver")
start_kwin
probe read
expect_line "acceleration=1 speed=10 double-click=550 wheel-lines=4" "Wayland"
probe apply 0 15 550 4
expect_line "wrote acceleration 0" "Wayland"
expect_line "wrote speed 15" "Wayland"
[[ $(read_kde kcminputrc "${mouse_group[@]}" --key PointerAcceleration) == 0.500 ]] ||
  fail "the mouse's PointerAcceleration is $(read_kde kcminputrc "${mouse_group[@]}" --key PointerAcceleration)"
[[ $(read_kde kcminputrc "${mouse_group[@]}" --key PointerAccelerationProfile) == 1 ]] ||
  fail "the mouse's PointerAccelerationProfile is not 1 (flat)"
expect_kwin "event5 pointerAcceleration 0.5"
expect_kwin "event5 pointerAccelerationProfileFlat true"
expect_kwin "event5 pointerAccelerationProfileAdaptive false"
! grep -q "event[34]" "$kwin_log" || fail "another pointer was set: $(grep "event[34]" "$kwin_log")"
! grep -q "Test Touchpad\|Test Mouse" "$config/kcminputrc" || fail "another pointer's group was written"
probe apply 0 15 550 4
expect_no_writes "Wayland: the same profile again"
probe speeds
# The gaming mouse's own values come back to it, through KWin at once.
: >"$kwin_log"
probe restore
expect_line "restored speed" "Wayland restore"
expect_line "restored acceleration" "Wayland restore"
expect_kwin "event5 pointerAcceleration 0"
expect_kwin "event5 pointerAccelerationProfileFlat false"
! grep -q "event[34]" "$kwin_log" || fail "another pointer was restored: $(grep "event[34]" "$kwin_log")"
stop_kwin

# A KWin that takes its name but never answers holds nothing up for long: its
# reads fail, so the pointer settings are skipped; the others are applied.
start_kwin --stall
started=$SECONDS
probe apply 1 4 300 4
stop_kwin
expect_line "wrote double-click 300" "with KWin hung"
[[ $probe_output != *speed* && $probe_output != *acceleration* ]] ||
  fail "pointer settings were written with KWin hung: $probe_output"
(( SECONDS - started < 20 )) || fail "the apply waited $((SECONDS - started)) s for a hung KWin"
finish "KDE's files and KWin"
