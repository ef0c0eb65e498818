#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [build|test|bench]
set -euo pipefail

build_packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libudev-dev libjpeg62-turbo-dev libsimpleini-dev libglib2.0-dev
  fonts-dejavu-core qt6-wayland
  # The X server's pointer control and the headers of its list of mice (desktop mouse settings).
  libx11-dev libxi-dev
  libxcb-shape0-dev # window shapes at the screen's own resolution (X11)
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
  python3 xvfb xdotool trayer openbox x11-utils valgrind desktop-file-utils appstream
  # a real notification server for the desktop notification tests, and the
  # bus monitor the end-to-end scenarios read its calls with
  dunst dbus-bin
  sway grim dbus-daemon libglib2.0-bin dconf-service dconf-gsettings-backend dconf-cli
  gsettings-desktop-schemas dpkg-dev lintian fonts-wqy-microhei
  # The desktops' own settings stores and tools the desktop settings tests read back with
  # (xfconf-query needs libxfconf-0-3, which the xfconf package does not pull in).
  libkf5config-bin xfconf libxfconf-0-3 cinnamon-desktop-data mate-settings-daemon-common
  x11-xserver-utils xinput
  # logind's stand-in on a private system bus: the suspend and resume tests
  python3-dbusmock
  # wgmousectl's --json output checked against its JSON Schemas
  python3-jsonschema
  # the accessibility bus and its Python bindings: screen-reader scenarios
  at-spi2-core python3-gi gir1.2-atspi-2.0
  # The kernel tests: the virtual machine, its initramfs, udev and modprobe
  # in the guest (scripts/fetch-test-kernel.sh unpacks the kernel itself).
  qemu-system-x86 busybox-static udev kmod
)

# The benchmarks: Google Benchmark, and the headless desktop of the tray
# benchmark (Xvfb, a window manager, trayer, xdotool, xwininfo).
bench_packages=(libbenchmark-dev python3 xvfb xdotool trayer openbox x11-utils)

wanted=("${build_packages[@]}")
case "${1:-build}" in
test) wanted+=("${test_packages[@]}") ;;
bench) wanted+=("${bench_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another install (a second clone's script, a helper's shell) may hold dpkg's
# lock: wait for it instead of failing.
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
