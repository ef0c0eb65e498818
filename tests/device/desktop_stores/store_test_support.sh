# Shared by the desktop store tests (sourced): failures, required tools, a
# scratch home, and the probe's checks.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A missing tool fails the test: ./test.sh installs every one of them.
require_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || [[ -x "$tool" ]] || missing+=("$tool")
  done
  if [[ ${#missing[@]} -ne 0 ]]; then
    echo "FAIL: missing ${missing[*]} (scripts/install-deps.sh test installs them)" >&2
    exit 1
  fi
}

# A private home, configuration and runtime folder, removed at exit; the
# session's variables are cleared so that nothing of the caller's desktop is
# reached.
make_scratch_home() {
  scratch=$(mktemp -d)
  export scratch
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch/home/.config"
  mkdir -m 0700 "$scratch/runtime"
  export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
  export XDG_RUNTIME_DIR="$scratch/runtime"
  unset DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP XDG_SESSION_TYPE DESKTOP_SESSION \
    WAYLAND_DISPLAY SWAYSOCK DISPLAY KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
    MATE_DESKTOP_SESSION_ID XDG_CONFIG_DIRS GSETTINGS_SCHEMA_DIR WGMOUSE_DESKTOP
}

# Runs the probe; its output is in $probe_output.
probe() {
  probe_output=$("$probe_program" "$@" 2>&1) || fail "probe $* failed: $probe_output"
}

# The probe's output holds a line.
expect_line() {
  grep -qxF -- "$1" <<<"$probe_output" || fail "${2:-probe}: no line '$1' in:"$'\n'"$probe_output"
}

# A second apply of the same values writes nothing.
expect_no_writes() {
  [[ "$probe_output" == "no writes" ]] ||
    fail "${1:-the same profile again} wrote:"$'\n'"$probe_output"
}

finish() {
  if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) of $1 failed" >&2
    exit 1
  fi
  echo "$1: every check passed"
}

# A private X server (Xvfb) on a free display; DISPLAY is set to it and the
# server ends with the test.
start_x_server() {
  local number_file="$scratch/display"
  # -noreset: the server keeps its settings when the last client leaves.
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 640x480x24 3>"$number_file" 2>"$scratch/xvfb.log" &
  x_server=$!
  local _
  for _ in $(seq 100); do
    [[ -s "$number_file" ]] && break
    sleep 0.1
  done
  [[ -s "$number_file" ]] || { cat "$scratch/xvfb.log" >&2; fail "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$number_file")"
  trap 'kill "$x_server" 2>/dev/null || true; rm -rf "$scratch"' EXIT
}
