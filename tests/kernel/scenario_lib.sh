# Shared by every scenario: runs the same steps against the emulated HID root
# (on the host) or a real kernel receiver (in the virtual machine).
#
# Set by run_scenario.sh: KIND (emulated, uhid, gadget, gadget_setreport),
# WORK (the scenario's own folder), WGMOUSE_SIM, WGMOUSECTL, WGMOUSE, and for
# the emulated root WGMOUSE_HID_ROOT.
# A scenario writes what must be the same on every kind with `record` (the
# harness compares those lines with the emulated root's), what may differ
# with `note`, and a broken expectation with `fail`.

RESULT="$WORK/result.txt"
NOTES="$WORK/notes.txt"
FAILURES="$WORK/failures.txt"
: >"$RESULT"
: >"$NOTES"
: >"$FAILURES"
# Long enough for a slow emulated processor; every wait ends earlier when
# what it waits for happens.
WAIT_LIMIT_SECONDS=${WAIT_LIMIT_SECONDS:-120}
# The vendor and product ID of every receiver the scenarios make.
RECEIVER_HID_ID="0003:00001209:00000001"
# VID/PID in the name of the parent HID device, as the udev rule matches it.
RECEIVER_HID_NAME="0003:1209:0001"

# An order to a mouse that has ended must fail that order, not end the scenario.
trap '' PIPE

record() { printf '%s\n' "$*" >>"$RESULT"; }
note() { printf '%s\n' "$*" >>"$NOTES"; }
fail() { printf '%s\n' "$*" >>"$FAILURES"; }

# Node paths and the root's description differ between the emulated root and
# the system; numbering is the kernel's business.
normalize() {
  sed -E -e 's#[^ ]*/dev/hidraw[0-9]+#NODE#g' \
    -e 's#the emulated root [^ ;]*#HIDROOT#g' -e 's#/sys/class/hidraw#HIDROOT#g'
}

is_kernel() { [[ $KIND != emulated ]]; }
is_gadget() { [[ $KIND == gadget || $KIND == gadget_setreport ]]; }

# Every data folder and runtime folder of the programs is the scenario's own.
export WGMOUSE_HOME="$WORK/home"
export HOME="$WORK/home"
export XDG_RUNTIME_DIR="$WORK/runtime"
export XDG_CONFIG_HOME="$WORK/home/.config"
mkdir -p "$WGMOUSE_HOME" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
export GSETTINGS_BACKEND=memory

# Polls CONDITION (a command) until it holds; false after the limit. Under an
# emulated processor every new process costs a fifth of a second, so the
# conditions below use only the shell's own commands and the pause between
# two looks is a read with a time-out, not `sleep`.
mkfifo "$WORK/.tick"
exec {TICK}<>"$WORK/.tick"
wait_until() {
  local deadline=$((SECONDS + WAIT_LIMIT_SECONDS)) began=$EPOCHREALTIME
  until "$@"; do
    if ((SECONDS >= deadline)); then
      step "gave up waiting for $*"
      return 1
    fi
    read -r -t 0.05 -u "$TICK"
  done
  step "waited $(elapsed_since "$began") ms for $*"
}
# The time each wait took, in WORK/steps.log: where a slow run spends it.
step() { printf '%s %s\n' "$EPOCHREALTIME" "$*" >>"$WORK/steps.log"; }
elapsed_since() {
  local now=${EPOCHREALTIME/./} then=${1/./}
  echo $(((now - then) / 1000))
}

# count_matching FILE REGEX [FROM_LINE]: sets COUNT to the lines matching.
count_matching() {
  local line index=0
  COUNT=0
  [[ -f $1 ]] || return 0
  while IFS= read -r line; do
    index=$((index + 1))
    ((index > ${3:-0})) && [[ $line =~ $2 ]] && COUNT=$((COUNT + 1))
  done <"$1"
  return 0
}
# at_least N FILE REGEX [FROM_LINE]
at_least() {
  count_matching "$2" "$3" "${4:-0}"
  ((COUNT >= $1))
}
has_text() { [[ -f $1 && $(<"$1") == *"$2"* ]]; }
HEX_LINE='^([0-9A-F]{2} )*[0-9A-F]{2}$'
line_count() { wc -l <"$1"; }

# The hidraw nodes of the scenarios' receivers (all their interfaces).
receiver_nodes() {
  local uevent
  if is_kernel; then
    for uevent in /sys/class/hidraw/hidraw*/device/uevent; do
      [[ -f $uevent && $(<"$uevent") == *"HID_ID=$RECEIVER_HID_ID"* ]] || continue
      uevent=${uevent#/sys/class/hidraw/}
      echo "/dev/${uevent%%/*}"
    done
  else
    for uevent in "$WGMOUSE_HID_ROOT"/dev/hidraw*; do
      [[ -S $uevent ]] && echo "$uevent"
    done
  fi
}
node_count_is() {
  local nodes=0 uevent
  if is_kernel; then
    for uevent in /sys/class/hidraw/hidraw*/device/uevent; do
      [[ -f $uevent && $(<"$uevent") == *"HID_ID=$RECEIVER_HID_ID"* ]] && nodes=$((nodes + 1))
    done
  else
    for uevent in "$WGMOUSE_HID_ROOT"/dev/hidraw*; do
      [[ -S $uevent ]] && nodes=$((nodes + 1))
    done
  fi
  ((nodes == $1))
}
# hidraw nodes per receiver: the gadget has a keyboard interface too.
nodes_per_receiver() { if is_gadget; then echo 2; else echo 1; fi; }

# Waits until COUNT receivers' nodes are there and udev has dealt with them
# (rules applied, events sent to the programs that listen).
wait_for_receivers() {
  local count=$(($1 * $(nodes_per_receiver)))
  wait_until node_count_is "$count" || {
    fail "$count receiver node(s) expected, present: $(receiver_nodes | tr '\n' ' ')"
    return 1
  }
  if is_kernel; then
    local began=$EPOCHREALTIME
    udevadm settle --timeout="$WAIT_LIMIT_SECONDS"
    step "udev settled in $(elapsed_since "$began") ms"
  fi
}

# mouse_start NAME [--unplugged] [wgmouse-sim options]: an emulated mouse and
# its receiver, taking orders from `mouse_say NAME`. Output reports it
# receives go to $WORK/NAME.out, one a line.
declare -A MOUSE_PID MOUSE_INPUT
MOUSE_COUNT=0
mouse_start() {
  local name=$1
  shift
  local serving
  case $KIND in
  emulated) serving=(--root "$WGMOUSE_HID_ROOT" --node "hidraw$MOUSE_COUNT") ;;
  uhid) serving=(--uhid) ;;
  gadget) serving=(--gadget "wgmouse_$name") ;;
  gadget_setreport) serving=(--gadget "wgmouse_$name" --no-out-endpoint) ;;
  esac
  MOUSE_COUNT=$((MOUSE_COUNT + 1))
  mkfifo "$WORK/$name.in"
  "$WGMOUSE_SIM" "${serving[@]}" "$@" <"$WORK/$name.in" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  MOUSE_PID[$name]=$!
  exec {fd}>"$WORK/$name.in"
  MOUSE_INPUT[$name]=$fd
}
mouse_say() { printf '%s\n' "$2" >&"${MOUSE_INPUT[$1]}"; }
# The output reports the mouse received so far.
mouse_reports() { grep -E "$HEX_LINE" "$WORK/$1.out"; }
has_reports() { at_least "$2" "$WORK/$1.out" "$HEX_LINE"; }
mouse_stop() {
  local name=$1
  [[ -n ${MOUSE_PID[$name]:-} ]] || return 0
  mouse_say "$name" quit 2>/dev/null
  exec {MOUSE_INPUT[$name]}>&-
  wait "${MOUSE_PID[$name]}"
  local status=$?
  ((status == 0)) || fail "wgmouse-sim $name ended with status $status: $(tail -3 "$WORK/$name.err")"
  unset "MOUSE_PID[$name]"
}
# What the mouse holds: its state dump, asked for twice so that the first
# dump is known to be complete once the second one begins.
mouse_state() {
  local name=$1 before
  before=$(line_count "$WORK/$name.out")
  mouse_say "$name" state
  mouse_say "$name" state
  wait_until at_least 2 "$WORK/$name.out" '^plugged:' "$before" ||
    fail "the mouse $name printed no state"
  tail -n +"$((before + 1))" "$WORK/$name.out" | awk '/^plugged:/ { dumps++ } dumps == 1'
}

stop_all() {
  local name
  for name in "${!MOUSE_PID[@]}"; do
    mouse_stop "$name"
  done
}
trap stop_all EXIT

ctl() {
  local began=$EPOCHREALTIME status
  "$WGMOUSECTL" "$@"
  status=$?
  step "wgmousectl $* took $(elapsed_since "$began") ms"
  return $status
}
