# KINDS: gadget
# A second receiver arrives while the first one is being written: the write
# stays with the first receiver to its end, and the second receives nothing.
mouse_start first
wait_for_receivers 1 || return
# Slow answers keep the write going while the second receiver arrives.
mouse_say first "delay 30"
mouse_state first >/dev/null
ctl apply 1 >"$WORK/apply.txt" 2>&1 &
apply=$!
wait_until has_reports first 8 || fail "the write did not begin"
mouse_start second
wait_for_receivers 2
mid_write=$(mouse_reports first | wc -l)
wait "$apply"
status=$?
note "the second receiver was there after command $mid_write"
record "apply status $status: $(normalize <"$WORK/apply.txt")"
((status == 0)) || fail "the write failed: $(cat "$WORK/apply.txt")"
mouse_reports first | while read -r line; do record "first: $line"; done
record "second received $(mouse_reports second | wc -l) reports"
