#!/usr/bin/env bash
# Any other X11 session: the X server's pointer control, as `xset m` sets it,
# on a private Xvfb, read back with `xset q`. Acceleration on is the server's
# 2/1, off is 1/1; the threshold is kept; any factor above 1 counts as on.
# Usage: x_server_test.sh PROBE
set -euo pipefail
here=$(dirname "$0")
source "$here/store_test_support.sh"
probe_program=$1
require_tools Xvfb xset
make_scratch_home
start_x_server
export XDG_CURRENT_DESKTOP=LXQt

acceleration() { xset q | sed -n 's/^ *acceleration: *\([0-9/]*\) *threshold: *\([0-9]*\).*/\1 \2/p'; }

xset m 3/1 7
probe read
expect_line "acceleration=1 speed=- double-click=- wheel-lines=-"
probe apply 1 15 550 7
expect_no_writes "acceleration 3/1 is already on:"
[[ $(acceleration) == "3/1 7" ]] || fail "the pointer control changed: $(acceleration)"

probe apply 0 15 550 7
expect_line "wrote acceleration 0"
[[ $probe_output != *speed* && $probe_output != *double-click* ]] ||
  fail "settings the X server lacks were written: $probe_output"
[[ $(acceleration) == "1/1 7" ]] || fail "acceleration off gives $(acceleration), not 1/1 7"
probe apply 0 15 550 7
expect_no_writes

probe apply 1 10 400 3
expect_line "wrote acceleration 1"
[[ $(acceleration) == "2/1 7" ]] || fail "acceleration on gives $(acceleration), not 2/1 7"

# Without an X server to reach nothing is written, and nothing hangs.
kill "$x_server"
wait "$x_server" 2>/dev/null || true
probe apply 0 15 550 7
expect_no_writes "with the X server gone"
finish "the X server's pointer control"
