#!/bin/busybox sh
# The virtual machine's first process, from a small initramfs: loads the 9p
# modules, takes the host's root read-only and the results folder writable,
# runs the guest's scenario runner in that root and powers off.
B=/bin/busybox
$B mount -t proc proc /proc
$B mount -t devtmpfs dev /dev
for module in @MODULES@; do
  $B insmod "/modules/$module" || echo "guest: cannot load $module"
done
options=trans=virtio,version=9p2000.L,msize=262144
if ! $B mount -t 9p -o "$options,ro,cache=loose" hostroot /newroot; then
  echo "guest: cannot mount the host's root"
  $B poweroff -f
fi
$B mount -t tmpfs tmp /newroot/tmp
$B mount -t tmpfs run /newroot/run
$B mount -t devtmpfs dev /newroot/dev
$B ln -s /proc/self/fd /newroot/dev/fd
$B mount -t proc proc /newroot/proc
$B mount -t sysfs sys /newroot/sys
$B mkdir -p /newroot/tmp/out
$B mount -t 9p -o "$options,cache=none" results /newroot/tmp/out
$B chroot /newroot /bin/bash -c '. /tmp/out/guest.env && exec /bin/bash "$GUEST_RUNNER"'
$B umount /newroot/tmp/out
$B sync
$B poweroff -f
