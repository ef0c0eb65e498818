#!/usr/bin/env bash
# Unpacks Debian's own kernel (linux-image-amd64) for the kernel tests
# (tests/kernel) without installing it: its ELF image, which QEMU boots
# directly, and its modules with their dependency list. Kept in a cache
# folder shared by every build tree; nothing is done when it is there.
# Usage: scripts/fetch-test-kernel.sh [FOLDER]
# (default ${XDG_CACHE_HOME:-~/.cache}/wgmouse/test-kernel; the tests look in
# FOLDER/current, or in $WGMOUSE_TEST_KERNEL).
set -euo pipefail
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/wgmouse/test-kernel}
package=$(apt-cache depends linux-image-amd64 2>/dev/null |
  sed -n 's/^ *Depends: \(linux-image-[0-9][^ ]*\)$/\1/p' | head -1)
if [[ -z "$package" ]]; then
  echo "fetch-test-kernel: apt knows no linux-image-amd64 (apt-get update?)" >&2
  exit 1
fi
target="$cache/$package"
if [[ -f "$target/vmlinux" && -f "$target/lib/modules/${package#linux-image-}/modules.dep" ]]; then
  ln -sfn "$package" "$cache/current"
  exit 0
fi
for tool in depmod python3; do
  command -v "$tool" >/dev/null || { echo "fetch-test-kernel: $tool is missing" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo "Unpacking $package for the kernel tests into $target"
(cd "$scratch" && apt-get download "$package" >/dev/null 2>&1) ||
  { echo "fetch-test-kernel: apt-get download $package failed" >&2; exit 1; }
dpkg-deb -x "$scratch"/"$package"_*.deb "$scratch/root"
release=${package#linux-image-}
# The compressed image holds the ELF kernel as one xz stream.
python3 - "$scratch/root/boot/vmlinuz-$release" "$scratch/vmlinux" <<'PYTHON'
import lzma
import sys

data = open(sys.argv[1], "rb").read()
start = data.find(b"\xfd7zXZ\x00")
kernel = lzma.LZMADecompressor().decompress(data[start:]) if start >= 0 else b""
if not kernel.startswith(b"\x7fELF"):
    sys.exit("fetch-test-kernel: no xz-compressed ELF kernel in " + sys.argv[1])
open(sys.argv[2], "wb").write(kernel)
PYTHON
depmod -b "$scratch/root" "$release"
rm -rf "$target.partial"
mkdir -p "$target.partial/lib"
mv "$scratch/root/lib/modules" "$target.partial/lib/"
mv "$scratch/vmlinux" "$target.partial/"
rm -rf "$target"
mv "$target.partial" "$target"
ln -sfn "$package" "$cache/current"
