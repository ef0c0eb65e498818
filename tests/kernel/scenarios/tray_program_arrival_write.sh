# KINDS: gadget
# The tray program, already running, hears the receiver arrive (through udev
# on the real system) and writes the edited profile to it.
mouse_start receiver --unplugged
ctl init >/dev/null 2>&1
"$WGMOUSE" Hide >"$WORK/wgmouse.txt" 2>&1 &
program=$!
mouse_say receiver plug
wait_for_receivers 1
# A write ends with the DPI level command sent once more: seven in all.
wait_until at_least 7 "$WORK/receiver.out" '^05 B2' || fail "no whole arrival write: $(mouse_reports receiver | wc -l) reports"
"$WGMOUSE" Destroy >/dev/null 2>&1
wait "$program"
note "wgmouse ended with status $?"
if ! at_least 7 "$WORK/receiver.out" '^05 B2'; then
  ctl devices >"$WORK/devices.txt" 2>&1
fi
mouse_reports receiver | while read -r line; do record "$line"; done
