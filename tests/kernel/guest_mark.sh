# The mark on the kernel command line of the kernel tests' virtual machine
# (vm.py GUEST_MARK). The scripts that load modules, start udev or make
# devices run only where it is.
in_test_guest() {
  local word
  for word in $(</proc/cmdline); do
    [[ $word == wgmouse.kernel_test_guest=1 ]] && return 0
  done
  return 1
}
