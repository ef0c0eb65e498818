# KINDS: uhid
# A receiver node that carries a keyboard collection beside the vendor one is
# not opened to the seat's user: its raw reports would be the keys typed. The
# rule's helper reads the descriptor as an unprivileged user and refuses it;
# the program itself (root here) still finds the receiver on it.
mouse_start receiver --keyboard-collection
wait_for_receivers 1 || return
if is_kernel; then
  for node in $(receiver_nodes); do
    properties=$(udevadm info --query=property --name="$node")
    if grep -q '^WGMOUSE_RECEIVER_INTERFACE=1' <<<"$properties"; then
      fail "the helper took $node, which carries a keyboard, for the receiver's node"
    fi
    if grep -q '^CURRENT_TAGS=.*:uaccess:' <<<"$properties"; then
      fail "$node, which carries a keyboard, is tagged uaccess"
    fi
    note "node with a keyboard: $(grep -c '^WGMOUSE_RECEIVER_INTERFACE' <<<"$properties") tags"
  done
fi
ctl devices >"$WORK/devices.txt" 2>&1 || fail "wgmousectl devices failed: $(cat "$WORK/devices.txt")"
# The node lists the keyboard beside the receiver's collections.
vendor_node=$(grep 'usage F1F2:F1F2' "$WORK/devices.txt" | head -1 | cut -d' ' -f1)
[[ -n $vendor_node ]] || fail "no vendor collection listed: $(cat "$WORK/devices.txt")"
grep -F "$vendor_node " "$WORK/devices.txt" | normalize | while read -r line; do record "$line"; done
