# KINDS: uhid gadget
# `wgmousectl watch` follows the receiver through plug, a battery report,
# unplug, replug and another report.
mouse_start receiver --unplugged
ctl watch >"$WORK/watch.txt" 2>&1 &
watch=$!
wait_until has_text "$WORK/watch.txt" "Watching" || fail "watch did not start"
for round in 1 2; do
  mouse_say receiver plug
  wait_for_receivers 1
  wait_until at_least "$round" "$WORK/watch.txt" '^mouse connected' || fail "watch did not see the receiver arrive ($round)"
  mouse_say receiver "battery $((220 + 10 * round))"
  wait_until has_text "$WORK/watch.txt" "report: battery $((220 + 10 * round))" ||
    fail "watch did not see the battery report ($round)"
  wait_until has_text "$WORK/watch.txt" "battery: level $((220 + 10 * round))" ||
    fail "watch did not show the battery level ($round)"
  mouse_say receiver unplug
  wait_for_receivers 0
  wait_until at_least "$round" "$WORK/watch.txt" '^mouse removed' || fail "watch did not see the receiver leave ($round)"
done
# A background job of a script ignores SIGINT: SIGTERM ends watch as Ctrl+C does.
kill -TERM "$watch"
wait "$watch"
record "watch status $?"
normalize <"$WORK/watch.txt" | while read -r line; do record "$line"; done
