# KINDS: gadget
# The udev rule tags for the seat's user ("uaccess") only the receiver's node
# that carries the vendor collection, never its keyboard interface; a user
# who cannot open the node is told why and what to do.
mouse_start receiver
wait_for_receivers 1 || return
if is_kernel; then
  for node in $(receiver_nodes); do
    properties=$(udevadm info --query=property --name="$node")
    descriptor_usages=$(od -An -tx1 "/sys/class/hidraw/${node#/dev/}/device/report_descriptor" |
      tr -d ' \n')
    tagged=no
    grep -q '^CURRENT_TAGS=.*:uaccess:' <<<"$properties" && tagged=yes
    # The vendor collection begins with usage page F1F2 (06 F2 F1).
    if [[ $descriptor_usages == *06f2f1* ]]; then
      note "vendor node: uaccess $tagged"
      [[ $tagged == yes ]] || fail "the vendor node $node is not tagged uaccess"
    else
      note "other node of the receiver: uaccess $tagged"
      [[ $tagged == no ]] || fail "the receiver's other node $node is tagged uaccess"
    fi
  done
else
  # On the emulated root the node's mode stands for the missing access (mode
  # 0 when the harness itself is not root: then it is that ordinary user).
  chmod "$( ((EUID == 0)) && echo 0600 || echo 0000)" "$WGMOUSE_HID_ROOT"/dev/hidraw*
fi
# An ordinary user with no access to the node (no logind here grants it).
user_home="$WORK/user"
mkdir -p "$user_home/runtime"
chmod 0700 "$user_home/runtime"
as_user=()
if ((EUID == 0)); then
  chown -R 65534:65534 "$user_home"
  chmod a+x "$WORK"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
HOME="$user_home" WGMOUSE_HOME="$user_home" XDG_RUNTIME_DIR="$user_home/runtime" \
  "${as_user[@]}" "$WGMOUSECTL" devices >"$WORK/devices.txt" 2>&1
record "devices status $?"
vendor_node=$(grep 'usage F1F2:F1F2' "$WORK/devices.txt" | head -1 | cut -d' ' -f1)
[[ -n $vendor_node ]] || fail "the user sees no receiver at all: $(cat "$WORK/devices.txt")"
grep -F "$vendor_node " "$WORK/devices.txt" | normalize | while read -r line; do record "$line"; done
grep -q "Permission denied - " "$WORK/devices.txt" ||
  fail "no clear message for the node that cannot be opened: $(cat "$WORK/devices.txt")"
