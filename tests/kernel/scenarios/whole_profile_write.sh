# KINDS: uhid gadget gadget_setreport
# `wgmousectl apply 1` writes the whole profile, every command acknowledged,
# and the mouse ends up holding it.
mouse_start receiver
wait_for_receivers 1 || return
ctl apply 1 >"$WORK/apply.txt" 2>&1
status=$?
record "apply status $status: $(normalize <"$WORK/apply.txt")"
((status == 0)) || fail "wgmousectl apply 1 failed: $(cat "$WORK/apply.txt")"
mouse_reports receiver | while read -r line; do record "$line"; done
mouse_state receiver | while read -r line; do record "$line"; done
