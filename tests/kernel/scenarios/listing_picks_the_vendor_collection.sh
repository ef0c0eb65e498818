# KINDS: uhid gadget
# `wgmousectl devices` lists every collection of every node and takes exactly
# one as the mouse: the vendor collection, never the receiver's mouse,
# consumer or keyboard collections.
mouse_start receiver
wait_for_receivers 1 || return
ctl devices >"$WORK/devices.txt" 2>&1 || fail "wgmousectl devices failed: $(cat "$WORK/devices.txt")"
taken=$(grep -c '#[0-9].*  accepted as the mouse' "$WORK/devices.txt")
[[ $taken -eq 1 ]] || fail "$taken collections taken as the mouse"
# The node of the vendor collection carries the receiver's three collections.
vendor_node=$(grep 'usage F1F2:F1F2' "$WORK/devices.txt" | head -1 | cut -d' ' -f1)
grep -F "$vendor_node " "$WORK/devices.txt" | normalize | while read -r line; do record "$line"; done
grep -vF "$vendor_node " "$WORK/devices.txt" | grep -v '^Looking for' | normalize |
  while read -r line; do note "other node: $line"; done
if is_gadget; then
  keyboard=$(grep -c 'usage 0001:0006  in 8  out 1 .*not the mouse' "$WORK/devices.txt")
  [[ $keyboard -eq 1 ]] || fail "the receiver's boot keyboard interface is not listed as a keyboard"
fi
