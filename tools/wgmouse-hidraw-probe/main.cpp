// wgmouse-hidraw-probe: run by the udev rule for each hidraw node of the
// receiver. It prints WGMOUSE_RECEIVER_INTERFACE=1 when the node carries the
// receiver's vendor collection, so that only that node is opened to the user
// at the seat: the receiver's keyboard interface, whose raw reports are the
// keys typed, stays closed.
//
// Usage: wgmouse-hidraw-probe hidrawN (udev's %k). Nothing else is read than
// that node's report descriptor in sysfs, at most the kernel's largest.

#include "receiver_probe.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// The kernel's largest report descriptor (HID_MAX_DESCRIPTOR_SIZE).
constexpr std::size_t MaximumDescriptorSize = 4096;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !wgmouse::IsHidrawKernelName(argv[1])) {
        std::fputs("usage: wgmouse-hidraw-probe hidrawN\n", stderr);
        return 2;
    }
    const std::string path =
        std::string("/sys/class/hidraw/") + argv[1] + "/device/report_descriptor";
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
    if (wgmouse::CarriesReceiverCollection(std::span(buffer.data(), size))) {
        std::puts("WGMOUSE_RECEIVER_INTERFACE=1");
    }
    return 0;
}
