#!/usr/bin/env bash
# The scripts that change the running kernel (modules, udev, gadgets, uhid
# devices) refuse to run on the machine that starts the tests: only the
# virtual machine's kernel carries the mark they look for.
set -uo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
if grep -qw wgmouse.kernel_test_guest=1 /proc/cmdline; then
  echo "SKIPPED: this is the kernel tests' virtual machine"
  exit 77
fi
for kind in uhid gadget gadget_setreport; do
  # The scenario would make a receiver of this kind at once.
  "$here/run_scenario.sh" "$here/scenarios/whole_profile_write.sh" "$kind" "$work/$kind" \
    >"$work/$kind.log" 2>&1
  status=$?
  if ((status != 2)) || [[ -e $work/$kind ]]; then
    echo "FAIL: run_scenario.sh with $kind ran on this machine (status $status):"
    cat "$work/$kind.log"
    failed=1
  fi
done
# The guest's runner would load modules and start udev with the rule.
UDEV_RULE=/nonexistent MODULES_ROOT=/nonexistent bash "$here/guest/run_guest.sh" \
  >"$work/guest.log" 2>&1
status=$?
if ((status != 2)); then
  echo "FAIL: run_guest.sh ran on this machine (status $status):"
  cat "$work/guest.log"
  failed=1
fi
exit "$failed"
