// wgmouse-hidraw-probe: run by the udev rule for each hidraw node of the
// receiver. It prints WGMOUSE_RECEIVER_INTERFACE=1 when the node carries the
// receiver's vendor collection and no keyboard or keypad collection, so that
// only that node is opened to the user at the seat: the receiver's keyboard
// interface, whose raw reports are the keys typed, stays closed.
//
// Usage: wgmouse-hidraw-probe [--sys FOLDER] hidrawN (udev's %k). Run as root,
// it becomes an unprivileged user before it reads anything; nothing else is
// read than that node's report descriptor in sysfs, at most the kernel's
// largest. --sys names another sysfs folder, for tests.

#include "privileges.h"
#include "receiver_probe.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The kernel's largest report descriptor (HID_MAX_DESCRIPTOR_SIZE).
constexpr std::size_t MaximumDescriptorSize = 4096;

int Usage() {
    std::fputs("usage: wgmouse-hidraw-probe [--sys FOLDER] hidrawN\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string sysfs = "/sys";
    int argument = 1;
    if (argc == 4 && std::strcmp(argv[1], "--sys") == 0) {
        sysfs = argv[2];
        argument = 3;
    }
    if (argument != argc - 1 || !wgmouse::IsHidrawKernelName(argv[argument])) {
        return Usage();
    }
    std::string error;
    if (!wgmouse::DropRootPrivileges(error)) {
        std::fprintf(stderr, "wgmouse-hidraw-probe: cannot drop root privileges: %s\n",
                     error.c_str());
        return 1;
    }
    const std::string path =
        sysfs + "/class/hidraw/" + argv[argument] + "/device/report_descriptor";
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        std::perror(path.c_str());
        return 1;
    }
    std::array<std::uint8_t, MaximumDescriptorSize + 1> buffer{};
    std::size_t size = 0;
    while (size < buffer.size()) {
        const ssize_t received = ::read(descriptor, buffer.data() + size, buffer.size() - size);
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            break;
        }
        size += static_cast<std::size_t>(received);
    }
    ::close(descriptor);
    if (size > MaximumDescriptorSize) {
        return 1;
    }
    switch (wgmouse::JudgeReportDescriptor(std::span(buffer.data(), size))) {
    case wgmouse::ProbeVerdict::ReceiverInterface:
        std::puts("WGMOUSE_RECEIVER_INTERFACE=1");
        break;
    case wgmouse::ProbeVerdict::CarriesKeys:
        std::fprintf(stderr,
                     "wgmouse-hidraw-probe: %s carries a keyboard or keypad beside the "
                     "receiver's collection; it is not opened to the seat's user\n",
                     argv[argument]);
        break;
    case wgmouse::ProbeVerdict::NotTheReceiver:
        break;
    }
    return 0;
}
