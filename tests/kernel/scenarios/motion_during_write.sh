# KINDS: uhid gadget
# Mouse motion at 1000 reports a second on the same node during a whole
# write: every command is still acknowledged in turn.
mouse_start receiver
wait_for_receivers 1 || return
mouse_say receiver "motion 1000"
mouse_state receiver >/dev/null
if grep -q 'unknown order "motion' "$WORK/receiver.err"; then
  note "skipped: this wgmouse-sim has no motion order"
  record "skipped"
  return
fi
ctl apply 1 >"$WORK/apply.txt" 2>&1
status=$?
mouse_say receiver "motion 0"
record "apply status $status: $(normalize <"$WORK/apply.txt")"
((status == 0)) || fail "the write failed under motion: $(cat "$WORK/apply.txt")"
mouse_reports receiver | while read -r line; do record "$line"; done
note "$(mouse_state receiver | grep '^motion')"
