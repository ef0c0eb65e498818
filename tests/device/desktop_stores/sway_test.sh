#!/usr/bin/env bash
# sway takes the pointer settings over its IPC socket. A real headless sway
# (run as an ordinary account when the test runs as root, as sway refuses
# root) accepts the commands the program sends, and refuses a malformed one.
# Headless sway has no libinput mouse, so the reads fail and a profile's
# apply writes nothing; choosing the gaming mouse among sway's pointers,
# reading and mapping are tested against a scripted socket in the unit tests
# (platform_settings_tests).
# Usage: sway_test.sh PROBE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/store_test_support.sh"
probe_program=$1
account=wgmouse-e2e

if [[ "${2:-}" != --inside-session ]]; then
  require_tools sway swaymsg dbus-run-session setpriv
  make_scratch_home
  export XDG_CURRENT_DESKTOP=sway
  if [[ $(id -u) -eq 0 ]]; then
    id "$account" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$account" 2>/dev/null || id "$account" >/dev/null
    chown -R "$account:" "$scratch"
    chmod 0755 "$scratch"
    run_as=(setpriv --reuid="$(id -u "$account")" --regid="$(id -g "$account")" --clear-groups)
  else
    run_as=()
  fi
  status=0
  "${run_as[@]}" dbus-run-session -- "$0" "$probe_program" --inside-session || status=$?
  exit "$status"
fi

echo "exec true" >"$scratch/sway.conf"
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway --config "$scratch/sway.conf" >"$scratch/sway.log" 2>&1 &
sway_pid=$!
trap 'kill "$sway_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1) || true
  [[ -n "$SWAYSOCK" ]] && swaymsg -s "$SWAYSOCK" -t get_version >/dev/null 2>&1 && break
  sleep 0.1
done
[[ -n "${SWAYSOCK:-}" ]] || { cat "$scratch/sway.log" >&2; fail "sway did not start"; exit 1; }
export SWAYSOCK

# Headless sway has no gaming mouse: nothing is sent for one, and sway's
# input list (its other devices' settings) is as it was.
inputs_before=$(swaymsg -s "$SWAYSOCK" -t get_inputs -r)
probe write speed 15
expect_line "refused speed 15"
probe write acceleration 0
expect_line "refused acceleration 0"
[[ $(swaymsg -s "$SWAYSOCK" -t get_inputs -r) == "$inputs_before" ]] || fail "sway's inputs changed"
# sway checks what it is sent: a command of the form the program sends for
# the gaming mouse is taken, out of range it is refused.
swaymsg -s "$SWAYSOCK" 'input "4617:1:Gaming_Receiver" pointer_accel 0.500000' >/dev/null ||
  fail "sway refused the gaming mouse's pointer_accel"
! swaymsg input type:pointer pointer_accel 1.5 >/dev/null 2>&1 ||
  fail "sway took a pointer_accel out of range, so its acceptance proves nothing"

probe read
expect_line "acceleration=- speed=- double-click=- wheel-lines=-"
probe apply 0 15 550 7
expect_no_writes "without a mouse to read"

# A socket path that leads nowhere: nothing written, nothing waited for.
SWAYSOCK=$scratch/none.sock probe write speed 15
expect_line "refused speed 15"
swaymsg exit >/dev/null 2>&1 || true
finish "sway's IPC"
