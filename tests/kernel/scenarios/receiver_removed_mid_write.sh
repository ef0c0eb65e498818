# KINDS: uhid gadget
# The receiver leaves at the fifth command: the write stops there, the node
# goes away, and wgmousectl reports the removal.
mouse_start receiver
wait_for_receivers 1 || return
mouse_say receiver "vanish 5"
mouse_state receiver >/dev/null
ctl apply 1 >"$WORK/apply.txt" 2>&1
status=$?
record "apply status $status: $(normalize <"$WORK/apply.txt")"
((status != 0)) || fail "wgmousectl apply succeeded with the receiver gone"
wait_for_receivers 0
mouse_reports receiver | while read -r line; do record "$line"; done
