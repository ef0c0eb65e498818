#!/usr/bin/env bash
# Installs the build tree with DESTDIR into a scratch folder and checks what a
# user gets: the file list, the desktop and AppStream files, a udev rule that
# matches the receiver the program looks for, and that the installed programs
# start and keep their data in the XDG configuration folder.
# Usage: install_test.sh BUILD_DIR EXPECTED_FILES
set -euo pipefail

build_dir=$1
expected_list=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
prefix=/usr/local
installed="$root$prefix"
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

DESTDIR="$root" cmake --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }

# Nothing may land outside the prefix (a path that ignores DESTDIR or the prefix).
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 2 ! -path "./usr" ! -path "./usr/local")
[[ -z "$outside" ]] || fail "installed outside the prefix: $outside"

# The file list, skins apart.
(cd "$installed" && find . -type f ! -path './share/wgmouse/skins/*' | sed 's|^\./||' | sort) \
  >"$scratch/actual.txt"
grep -v '^#' "$expected_list" | sort >"$scratch/expected.txt"
diff -u "$scratch/expected.txt" "$scratch/actual.txt" >&2 || fail "the installed file list differs"

skins="$installed/share/wgmouse/skins"
for file in skin_config.ini skin_button_control.ini skin_dpi_control.ini skin_message.ini \
    skin_macro_manager.ini; do
  [[ -s "$skins/$file" ]] || fail "skin description $file is missing"
done
[[ $(find "$skins" -name '*.bmp' | wc -l) -gt 0 ]] || fail "no skin pictures installed"
for file in "$installed"/bin/*; do
  [[ -x "$file" ]] || fail "$file is not executable"
done

# Each hicolor icon is a PNG of the size its folder names.
for icon in "$installed"/share/icons/hicolor/*/apps/wgmouse.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
  width=$((16#${header:32:8}))
  height=$((16#${header:40:8}))
  [[ "${width}x${height}" == "$size" ]] || fail "$icon is ${width}x${height}, not $size"
done

# The menu and autostart entries start the installed program; autostart hides it.
grep -qx 'Exec=wgmouse' "$installed/share/applications/wgmouse.desktop" ||
  fail "the menu entry does not start wgmouse"
grep -qx 'Exec=wgmouse Hide' "$installed/etc/xdg/autostart/wgmouse.desktop" ||
  fail "the autostart entry does not start wgmouse Hide"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$installed/share/applications/wgmouse.desktop" \
    "$installed/etc/xdg/autostart/wgmouse.desktop" || fail "a desktop entry is invalid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$installed"/share/metainfo/*.metainfo.xml >"$scratch/as.log" 2>&1 ||
    { cat "$scratch/as.log" >&2; fail "the AppStream file is invalid"; }
fi

# Installed programs start.
version=$("$installed/bin/wgmouse" --version) || fail "wgmouse --version failed"
[[ "$version" =~ ^wgmouse\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "wgmouse --version said '$version'"
"$installed/bin/wgmousectl" --version >/dev/null || fail "wgmousectl --version failed"
"$installed/bin/wgmouse-sim" --help >/dev/null || fail "wgmouse-sim --help failed"

# wgmousectl init keeps its data in $XDG_CONFIG_HOME/wgmouse and copies nothing
# shipped there (skins and icons stay in the share folder).
export XDG_CONFIG_HOME="$scratch/config" HOME="$scratch/home"
unset WGMOUSE_HOME
mkdir -p "$HOME"
"$installed/bin/wgmousectl" init >"$scratch/init.log" 2>&1 ||
  { cat "$scratch/init.log" >&2; fail "wgmousectl init failed"; }
data="$XDG_CONFIG_HOME/wgmouse"
for file in config.ini currentDpi.ini config/Default1.pro config/Default2.pro \
    config/Default3.pro config/Default4.pro config/Default5.pro; do
  [[ -s "$data/$file" ]] || fail "wgmousectl init did not create $data/$file"
done
# The lock every process takes around a change of these files is no copy.
extra=$(cd "$data" && find . -type f ! -name config.ini ! -name currentDpi.ini \
  ! -name .wgmouse.lock ! -path './config/Default[1-5].pro')
[[ -z "$extra" ]] || fail "the first start copied files it does not need: $extra"
leftovers=$(cd "$installed" && find . -newer "$scratch/install.log" -type f)
[[ -z "$leftovers" ]] || fail "the installed tree was written to: $leftovers"

# The udev rule matches the receiver the program looks for by default, and
# opens to the seat's user only the node its installed helper recognises.
vid=$(sed -n 's/^VID=//p' "$data/config.ini" | tr 'a-f' 'A-F')
pid=$(sed -n 's/^PID=//p' "$data/config.ini" | tr 'a-f' 'A-F')
rules=$(grep -v '^#' "$installed/lib/udev/rules.d/70-wgmouse.rules" | grep -v '^$')
probe="$prefix/libexec/wgmouse/wgmouse-hidraw-probe"
matching=$(grep -F 'KERNELS=="0003:'"$vid:$pid"'.*"' <<<"$rules" || true)
[[ $(wc -l <<<"$rules") -eq 2 && -n "$matching" ]] ||
  fail "the udev rule does not match the default receiver $vid:$pid in one line: $rules"
[[ "$matching" == *'SUBSYSTEM=="hidraw"'* && "$matching" == *"IMPORT{program}=\"$probe %k\""* ]] ||
  fail "the udev rule does not ask the installed helper $probe: $matching"
[[ -x "$root$probe" ]] || fail "the udev rule's helper $probe is not installed"
tagging=$(grep -F 'TAG+="uaccess"' <<<"$rules" || true)
[[ "$tagging" == *'ENV{WGMOUSE_RECEIVER_INTERFACE}=="1"'* ]] ||
  fail "the udev rule opens nodes the helper did not recognise: $tagging"
# The helper refuses what is not a hidraw node's name, before reading anything.
"$root$probe" ../../etc/passwd >/dev/null 2>&1 && fail "the helper took a path as a node name"

# Where the folders the system reads land for each prefix: the session reads
# autostart entries only from the system configuration folder, /etc for /usr.
while read -r other_prefix autostart_folder rules_folder; do
  other_root="$scratch/root-${other_prefix//\//_}"
  DESTDIR="$other_root" cmake --install "$build_dir" --prefix "$other_prefix" \
    --component system >"$scratch/install-other.log" 2>&1 ||
    { cat "$scratch/install-other.log" >&2; fail "cmake --install --prefix $other_prefix"; continue; }
  [[ -f "$other_root$autostart_folder/wgmouse.desktop" ]] ||
    fail "prefix $other_prefix: no autostart entry in $autostart_folder"
  [[ -f "$other_root$rules_folder/70-wgmouse.rules" ]] ||
    fail "prefix $other_prefix: no udev rule in $rules_folder"
  [[ $(find "$other_root" -name wgmouse.desktop -path '*/autostart/*' | wc -l) -eq 1 ]] ||
    fail "prefix $other_prefix: more than one autostart entry"
done <<'PREFIXES'
/usr /etc/xdg/autostart /usr/lib/udev/rules.d
/opt/wgmouse /etc/opt/wgmouse/xdg/autostart /opt/wgmouse/lib/udev/rules.d
PREFIXES

if [[ $failures -ne 0 ]]; then
  echo "$failures install check(s) failed" >&2
  exit 1
fi
echo "install check passed"
