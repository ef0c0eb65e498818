# KINDS: gadget
# A second receiver arrives while the first one is being written: the write
# stays with the first receiver to its end, and the second receives nothing.
mouse_start first
wait_for_receivers 1 || return
# Slow answers (a second each, well within the 3 s the program waits) keep
# the write going until the second receiver is there; then they speed up.
mouse_say first "delay 1000"
mouse_state first >/dev/null
ctl apply 1 >"$WORK/apply.txt" 2>&1 &
apply=$!
wait_until has_reports first 2 || fail "the write did not begin"
mouse_start second
wait_for_receivers 2
mid_write=$(mouse_reports first | wc -l)
mouse_say first "delay 0"
wait "$apply"
status=$?
note "the second receiver was there after command $mid_write"
((mid_write < 35)) || fail "the second receiver came only after the write"
record "apply status $status: $(normalize <"$WORK/apply.txt")"
((status == 0)) || fail "the write failed: $(cat "$WORK/apply.txt")"
mouse_reports first | while read -r line; do record "first: $line"; done
record "second received $(mouse_reports second | wc -l) reports"
