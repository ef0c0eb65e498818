#!/bin/bash
# Runs in the virtual machine, as root in the host's root (read-only): loads
# the HID and USB gadget modules from the test kernel's folder, starts udev
# with the project's rule, and runs every scenario against each kind of
# receiver it names. Results go to /tmp/out (the host's results folder).
set -u
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# The runner's root is not the first process's: without this, udevadm takes
# the guest for a chroot and `udevadm settle` returns at once without waiting.
export SYSTEMD_IGNORE_CHROOT=1
out=/tmp/out
say() { echo "guest: $*"; }
failed_setup() {
  say "setup failed: $*"
  echo "setup failed: $*" >>"$out/summary.txt"
  exit 1
}
# It loads modules, starts udev and installs a rule: never outside the
# virtual machine.
# shellcheck source=../guest_mark.sh
source "$(dirname "$0")/../guest_mark.sh"
in_test_guest || {
  echo "run_guest.sh runs only in the kernel tests' virtual machine" >&2
  exit 2
}
say "up after $(cut -d' ' -f1 /proc/uptime) s"
modprobe -d "$MODULES_ROOT" -a configfs uhid hid_generic usbhid libcomposite usb_f_hid ||
  failed_setup "modprobe"
# Two device controllers: room for two USB receivers at once.
modprobe -d "$MODULES_ROOT" dummy_hcd num=2 || failed_setup "modprobe dummy_hcd"
mount -t configfs none /sys/kernel/config || failed_setup "configfs"
mkdir -p /run/udev/rules.d
cp "$UDEV_RULE" /run/udev/rules.d/70-wgmouse.rules
/lib/systemd/systemd-udevd --daemon --resolve-names=never 2>"$out/udevd.log" ||
  failed_setup "systemd-udevd"
udevadm settle --timeout=60
say "udev ready after $(cut -d' ' -f1 /proc/uptime) s"
# Sanitizer reports must fail a scenario, and leak checks cost seconds each
# under an emulated processor: the host's runs of the same steps check leaks.
export ASAN_OPTIONS=detect_leaks=0
for scenario in $SCENARIOS; do
  file="$SCENARIO_DIR/$scenario.sh"
  for kind in $(sed -n 's/^# KINDS: //p' "$file"); do
    work="/tmp/work/$scenario/$kind"
    "$RUN_SCENARIO" "$file" "$kind" "$work" >"/tmp/work-$scenario-$kind.log" 2>&1
    status=$?
    mv "/tmp/work-$scenario-$kind.log" "$work/runner.log"
    ((status == 0)) || echo "the scenario's script ended with status $status" >>"$work/failures.txt"
    find "$work" -type p -delete
    mkdir -p "$out/$scenario"
    cp -r "$work" "$out/$scenario/"
    failures=$(wc -l <"$work/failures.txt")
    milliseconds=$(cat "$work/milliseconds" 2>/dev/null || echo 0)
    say "$scenario $kind: $([[ $failures -eq 0 ]] && echo passed || echo "$failures failure(s)") ($milliseconds ms)"
    echo "$scenario $kind $failures $milliseconds" >>"$out/summary.txt"
  done
done
echo "done $(cut -d' ' -f1 /proc/uptime)" >>"$out/summary.txt"
