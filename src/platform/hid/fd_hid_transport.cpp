#include "platform/hid/fd_hid_transport.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace wgmouse {
namespace {

// Larger than any report the kernel hands out for a HID device.
constexpr std::size_t ReadBufferSize = 16384;
// How long a write may wait for a node that cannot take the report at once.
constexpr int WriteWaitMilliseconds = 1000;

} // namespace

FdHidTransport::FdHidTransport(int descriptor)
    : descriptor_(descriptor), wakeDescriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

FdHidTransport::~FdHidTransport() {
    Stop();
    ::close(descriptor_);
    if (wakeDescriptor_ >= 0) {
        ::close(wakeDescriptor_);
    }
}

void FdHidTransport::Start(HidTransportListener& listener) {
    if (reader_.joinable() || wakeDescriptor_ < 0) {
        return;
    }
    reader_ = std::thread([this, &listener] { ReadLoop(listener); });
}

void FdHidTransport::Stop() {
    if (!reader_.joinable()) {
        return;
    }
    const std::uint64_t one = 1;
    // The eventfd counter cannot overflow from one write, so this succeeds.
    [[maybe_unused]] const ssize_t written = ::write(wakeDescriptor_, &one, sizeof one);
    reader_.join();
}

long FdHidTransport::Write(std::span<const std::uint8_t> report) {
    if (closed_.load()) {
        return -1;
    }
    for (;;) {
        const ssize_t written = ::write(descriptor_, report.data(), report.size());
        if (written >= 0) {
            return static_cast<long>(written);
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return -1;
        }
        // A socket peer that has not read its earlier reports yet: give it a
        // moment, but never hang the program on a peer that reads no more.
        pollfd writable{descriptor_, POLLOUT, 0};
        if (::poll(&writable, 1, WriteWaitMilliseconds) <= 0 || (writable.revents & POLLOUT) == 0) {
            return -1;
        }
    }
}

void FdHidTransport::ReadLoop(HidTransportListener& listener) {
    std::array<std::uint8_t, ReadBufferSize> buffer{};
    std::array<pollfd, 2> watched{{{descriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}}};
    for (;;) {
        watched[0].revents = watched[1].revents = 0;
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (watched[1].revents != 0) {
            return;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            const ssize_t received = ::read(descriptor_, buffer.data(), buffer.size());
            if (received > 0) {
                listener.ReportArrived(std::span<const std::uint8_t>(buffer.data(), received));
                continue;
            }
            if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
                continue;
            }
            // Zero bytes: the peer closed its end. An error: the device left.
            break;
        }
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            break;
        }
    }
    closed_.store(true);
    listener.TransportClosed();
}

} // namespace wgmouse
