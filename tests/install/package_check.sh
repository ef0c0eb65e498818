#!/usr/bin/env bash
# Checks the Debian package as a distribution would: lintian finds no error,
# every part of the program is inside at its Debian place, Depends names the
# libraries the programs link, and the maintainer scripts let udev take up the
# rule.
# Usage: package_check.sh PACKAGE.deb
set -euo pipefail

package=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in lintian dpkg-deb; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is missing (scripts/install-deps.sh test)" >&2; exit 1; }
done

# Errors fail; warnings are shown for a person to judge.
lintian --fail-on error --tag-display-limit 0 "$package" >"$scratch/lintian.txt" 2>&1 ||
  fail "lintian reports errors"
cat "$scratch/lintian.txt"

dpkg-deb --contents "$package" | awk '{print $NF}' | sed 's|^\./|/|' >"$scratch/files.txt"
for file in /usr/bin/wgmouse /usr/bin/wgmousectl /usr/bin/wgmouse-sim /usr/bin/skinview \
    /etc/xdg/autostart/wgmouse.desktop /usr/lib/udev/rules.d/70-wgmouse.rules \
    /usr/libexec/wgmouse/wgmouse-hidraw-probe \
    /usr/share/applications/wgmouse.desktop /usr/share/icons/hicolor/48x48/apps/wgmouse.png \
    /usr/share/metainfo/io.github.wgmouse.wgmouse.metainfo.xml \
    /usr/share/man/man1/wgmouse.1.gz /usr/share/man/man1/wgmousectl.1.gz \
    /usr/share/wgmouse/Icon.ico /usr/share/wgmouse/skins/skin_config.ini \
    /usr/share/doc/wgmouse/copyright /usr/share/doc/wgmouse/changelog.gz; do
  grep -qx -e "$file" "$scratch/files.txt" || fail "the package has no $file"
done
outside=$(grep -v -e '^/usr/' -e '^/etc/xdg/autostart/' -e '^/$' -e '^/etc/$' -e '^/etc/xdg/$' \
  "$scratch/files.txt" || true)
[[ -z "$outside" ]] || fail "files outside /usr and the autostart folder: $outside"

# Depends: one package for each library the programs link.
depends=$(dpkg-deb --field "$package" Depends)
for library_package in libc6 libqt6widgets6 libqt6network6 libudev1 libjpeg62-turbo libglib2.0-0; do
  [[ "$depends" == *"$library_package"* ]] || fail "Depends lacks $library_package: $depends"
done

dpkg-deb --control "$package" "$scratch/control"
grep -qx /etc/xdg/autostart/wgmouse.desktop "$scratch/control/conffiles" ||
  fail "the autostart entry is no conffile"
grep -q 'udevadm control --reload-rules' "$scratch/control/postinst" &&
  grep -q 'udevadm trigger --subsystem-match=hidraw' "$scratch/control/postinst" ||
  fail "postinst does not reload and trigger udev"

if [[ $failures -ne 0 ]]; then
  echo "$failures package check(s) failed" >&2
  exit 1
fi
echo "package check passed: $(basename "$package") (Depends: $depends)"
