#!/usr/bin/env bash
# Xfce keeps its settings in xfconf: the real xfconfd on a private session bus
# (started by the bus as on a desktop) and an X server whose mouse is "Xvfb
# mouse", read back with `xfconf-query`. Speed 15 is Acceleration 7.5 in the
# gaming mouse's own place of the pointers channel; a mouse of other IDs is
# left alone. The double-click time is the xsettings channel's. Xfce has no
# wheel setting.
# Usage: xfconf_test.sh PROBE X_DEVICE_IDS
set -euo pipefail
here=$(dirname "$0")
source "$here/store_test_support.sh"
probe_program=$1
x_device_ids=$2

if [[ "${3:-}" != --inside-session ]]; then
  require_tools dbus-run-session xfconf-query Xvfb xinput
  make_scratch_home
  start_x_server
  status=0
  dbus-run-session -- "$0" "$probe_program" "$x_device_ids" --inside-session || status=$?
  exit "$status"
fi

export XDG_CURRENT_DESKTOP=XFCE
query() { xfconf-query -c "$1" -p "$2" 2>&1; }

# Xvfb's mouse as another mouse than the gaming one: its speed is neither
# read nor written; the desktop-wide double-click time is.
"$x_device_ids" "Xvfb mouse" 1133 16495
probe apply 1 15 550 7
expect_line "wrote double-click 550"
[[ $probe_output != *speed* ]] || fail "another mouse's speed was written: $probe_output"
[[ -z $(xfconf-query -c pointers -l 2>/dev/null) ]] ||
  fail "another mouse was written: $(xfconf-query -c pointers -l)"
xfconf-query -c xsettings -p /Net/DoubleClickTime -r

# Xvfb's mouse as the gaming mouse (the receiver's IDs). Nothing set yet: the
# desktop's defaults are read.
"$x_device_ids" "Xvfb mouse" 4617 1
xinput list-props "Xvfb mouse" | grep -q "Device Product ID ([0-9]*):[[:space:]]*4617, 1$" ||
  fail "the fixture did not give Xvfb's mouse the IDs: $(xinput list-props "Xvfb mouse")"
probe read
expect_line "acceleration=- speed=10 double-click=400 wheel-lines=-"
probe apply 1 15 550 7
expect_line "wrote speed 15"
expect_line "wrote double-click 550"
[[ $probe_output != *acceleration* && $probe_output != *wheel-lines* ]] ||
  fail "settings Xfce lacks were written: $probe_output"
[[ $(query pointers /Xvfb_mouse/Acceleration) == 7.5* ]] ||
  fail "the mouse's Acceleration is $(query pointers /Xvfb_mouse/Acceleration), not 7.5"
[[ $(query xsettings /Net/DoubleClickTime) == 550 ]] ||
  fail "DoubleClickTime is $(query xsettings /Net/DoubleClickTime)"
[[ -z $(xfconf-query -c pointers -l | grep -v '^/Xvfb_mouse/') ]] ||
  fail "other devices were written: $(xfconf-query -c pointers -l)"

probe apply 1 15 550 7
expect_no_writes
probe speeds
[[ $(query pointers /Xvfb_mouse/Acceleration) == 10* ]] ||
  fail "speed 20 is Acceleration $(query pointers /Xvfb_mouse/Acceleration), not 10"

# What xfconf holds reaches its files on disk: xfconfd saves each channel on
# a timer of its own, so both files are waited for.
xfconf-query -c xsettings -p /Net/DoubleClickTime -s 500
channels="$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
for _ in $(seq 150); do
  grep -qs 'DoubleClickTime" type="int" value="' "$channels/xsettings.xml" &&
    grep -qs 'name="Acceleration" type="double"' "$channels/pointers.xml" && break
  sleep 0.1
done
grep -qs 'name="Acceleration" type="double"' "$channels/pointers.xml" ||
  fail "no Acceleration in xfconf's pointers file"

# A bus without xfconf: both reads fail, so nothing is written, and at once.
DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" probe apply 1 4 300 7
expect_no_writes "without xfconf"
finish "xfconf"
