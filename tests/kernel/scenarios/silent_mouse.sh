# KINDS: gadget_setreport
# A mouse that never answers: the first command times out after 3 s, nothing
# more is written, and wgmousectl says which command was not acknowledged.
mouse_start receiver
wait_for_receivers 1 || return
mouse_say receiver noack
mouse_state receiver >/dev/null
started=$SECONDS
ctl apply 1 >"$WORK/apply.txt" 2>&1
status=$?
note "the write gave up after about $((SECONDS - started)) s"
record "apply status $status: $(normalize <"$WORK/apply.txt")"
((status != 0)) || fail "wgmousectl apply succeeded with a silent mouse"
mouse_reports receiver | while read -r line; do record "$line"; done
