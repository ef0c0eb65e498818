"""The virtual machine of the kernel tests: Debian's own kernel booted by QEMU
(TCG, one processor) as a PVH ELF image, with a busybox initramfs that
mounts the host's root read-only and a results folder writable over
virtio-9p (see guest/init.sh)."""

import os
import shutil
import subprocess
import time

# Modules the initramfs loads, each after what it depends on.
INITRAMFS_MODULES = ["virtio_pci", "9pnet_virtio", "9p"]
# The whole run (boot and every scenario) takes 2 to 3 minutes on an idle
# machine; on one loaded by other builds it may take twice as long.
QEMU_LIMIT_SECONDS = 600
BUSYBOX = "/bin/busybox"
# On the guest's kernel command line: the scripts that change the running
# kernel (modules, udev, devices) refuse to run where it is not.
GUEST_MARK = "wgmouse.kernel_test_guest=1"


def default_kernel_folder():
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.environ.get("WGMOUSE_TEST_KERNEL") or os.path.join(
        cache, "wgmouse", "test-kernel", "current")


def kernel_release(kernel_folder):
    """The release of the unpacked kernel, from its one modules folder."""
    releases = os.listdir(os.path.join(kernel_folder, "lib", "modules"))
    return releases[0] if len(releases) == 1 else None


def missing_for_vm(kernel_folder):
    """Why the virtual machine cannot run here, or None."""
    if shutil.which("qemu-system-x86_64") is None:
        return "qemu-system-x86_64 is not installed (scripts/install-deps.sh test)"
    if not os.path.isfile(BUSYBOX):
        return f"{BUSYBOX} is missing (busybox-static)"
    if not os.path.isfile(os.path.join(kernel_folder, "vmlinux")) or not os.path.isdir(
            os.path.join(kernel_folder, "lib", "modules")):
        return f"no test kernel in {kernel_folder} (scripts/fetch-test-kernel.sh)"
    if kernel_release(kernel_folder) is None:
        return f"{kernel_folder}/lib/modules holds more than one kernel release"
    return None


def _module_order(modules_folder, names):
    dependencies = {}
    with open(os.path.join(modules_folder, "modules.dep")) as listing:
        for line in listing:
            module, _, needed = line.partition(":")
            dependencies[module] = needed.split()
    by_name = {os.path.basename(path)[:-3].replace("-", "_"): path for path in dependencies}
    order = []

    def add(path):
        if path in order:
            return
        for needed in reversed(dependencies[path]):
            add(needed)
        order.append(path)

    for name in names:
        add(by_name[name])
    return order


def _cpio_entry(number, name, mode, data=b""):
    fields = [number, mode, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0]
    header = ("070701" + "".join(f"{field:08X}" for field in fields)).encode()
    entry = header + name.encode() + b"\0"
    entry += b"\0" * (-len(entry) % 4)
    return entry + data + b"\0" * (-len(data) % 4)


def make_initramfs(kernel_folder, init_script, target):
    """An uncompressed newc archive: busybox, the 9p modules and the init."""
    modules_folder = os.path.join(kernel_folder, "lib", "modules", kernel_release(kernel_folder))
    modules = _module_order(modules_folder, INITRAMFS_MODULES)
    entries = []
    for folder in ["bin", "modules", "proc", "dev", "newroot"]:
        entries.append((folder, 0o40755, b""))
    with open(BUSYBOX, "rb") as busybox:
        entries.append(("bin/busybox", 0o100755, busybox.read()))
    for module in modules:
        with open(os.path.join(modules_folder, module), "rb") as data:
            entries.append(("modules/" + os.path.basename(module), 0o100644, data.read()))
    with open(init_script) as script:
        init = script.read().replace("@MODULES@", " ".join(os.path.basename(m) for m in modules))
    entries.append(("init", 0o100755, init.encode()))
    archive = b"".join(
        _cpio_entry(number + 1, name, mode, data) for number, (name, mode, data) in enumerate(entries))
    archive += _cpio_entry(len(entries) + 1, "TRAILER!!!", 0)
    archive += b"\0" * (-len(archive) % 512)
    with open(target, "wb") as output:
        output.write(archive)


def run(kernel_folder, initramfs, results, console_log, on_line):
    """Boots the machine and waits for it to power off; each console line goes
    to on_line. Returns (exit status, seconds)."""
    command = [
        "timeout", "--kill-after=10", str(QEMU_LIMIT_SECONDS),
        "qemu-system-x86_64", "-machine", "pc", "-accel", "tcg", "-cpu", "max", "-smp", "1",
        "-m", "1536", "-nographic", "-no-reboot", "-nic", "none",
        "-kernel", os.path.join(kernel_folder, "vmlinux"), "-initrd", initramfs,
        # The mark tells the scripts that they run in this machine and may
        # load modules, start udev and make devices (guest_mark.sh).
        "-append", "console=ttyS0 quiet loglevel=3 panic=-1 " + GUEST_MARK,
        "-fsdev", "local,id=hostroot,path=/,security_model=none,readonly=on,multidevs=remap",
        "-device", "virtio-9p-pci,fsdev=hostroot,mount_tag=hostroot",
        "-fsdev", f"local,id=results,path={results},security_model=none",
        "-device", "virtio-9p-pci,fsdev=results,mount_tag=results",
    ]
    started = time.monotonic()
    with open(console_log, "w") as log:
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
        for raw in process.stdout:
            line = raw.decode("utf-8", errors="replace").rstrip("\r\n")
            log.write(line + "\n")
            log.flush()
            on_line(line)
        status = process.wait()
    return status, time.monotonic() - started
