#include "platform/hid/fd_hid_transport.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wgmouse {
namespace {

// Larger than any report the kernel hands out for a HID device.
constexpr std::size_t ReadBufferSize = 16384;
// Reports one wake takes from a socket at most, and the room for each: a
// receiver's reports are a few bytes; a longer one is cut, as it is for a
// device file read with a buffer too small.
constexpr std::size_t BatchReports = 64;
constexpr std::size_t BatchReportSize = 1024;
// How long a write may wait for a node that cannot take the report at once.
constexpr int WriteWaitMilliseconds = 1000;

bool IsSocket(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

FdHidTransport::FdHidTransport(int descriptor)
    : descriptor_(descriptor), isSocket_(IsSocket(descriptor)),
      wakeDescriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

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
    stopping_.store(true);
    if (isSocket_) {
        ::shutdown(descriptor_, SHUT_RD);
    } else {
        const std::uint64_t one = 1;
        // The eventfd counter cannot overflow from one write, so this succeeds.
        [[maybe_unused]] const ssize_t written = ::write(wakeDescriptor_, &one, sizeof one);
    }
    reader_.join();
}

long FdHidTransport::Write(std::span<const std::uint8_t> report) {
    if (closed_.load()) {
        return -1;
    }
    for (;;) {
        // A socket is blocking for its reader; each write asks not to wait,
        // and a peer that went away fails the write instead of raising
        // SIGPIPE.
        const ssize_t written = isSocket_ ? ::send(descriptor_, report.data(), report.size(),
                                                   MSG_DONTWAIT | MSG_NOSIGNAL)
                                          : ::write(descriptor_, report.data(), report.size());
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
    if (isSocket_) {
        ReadSocket(listener);
    } else {
        ReadDeviceFile(listener);
    }
    if (stopping_.load()) {
        return;
    }
    closed_.store(true);
    listener.TransportClosed();
}

void FdHidTransport::ReadDeviceFile(HidTransportListener& listener) {
    std::array<std::uint8_t, ReadBufferSize> buffer{};
    std::array<pollfd, 2> watched{{{descriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}}};
    for (;;) {
        watched[0].revents = watched[1].revents = 0;
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            // A hidraw node hands out one report per read; the next poll
            // returns at once while more are waiting.
            const ssize_t received = ::read(descriptor_, buffer.data(), buffer.size());
            if (received > 0) {
                listener.ReportArrived(std::span<const std::uint8_t>(buffer.data(), received));
                continue;
            }
            if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
                continue;
            }
            // Zero bytes: the peer closed its end. An error: the device left.
            return;
        }
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return;
        }
    }
}

void FdHidTransport::ReadSocket(HidTransportListener& listener) {
    std::array<std::array<std::uint8_t, BatchReportSize>, BatchReports> buffers{};
    std::array<iovec, BatchReports> vectors{};
    std::array<mmsghdr, BatchReports> messages{};
    for (std::size_t index = 0; index < BatchReports; ++index) {
        vectors[index] = {buffers[index].data(), BatchReportSize};
        messages[index].msg_hdr.msg_iov = &vectors[index];
        messages[index].msg_hdr.msg_iovlen = 1;
    }
    for (;;) {
        // Sleeps until the first report, then takes whatever else is waiting
        // without sleeping again.
        const int count =
            ::recvmmsg(descriptor_, messages.data(), BatchReports, MSG_WAITFORONE, nullptr);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        for (int index = 0; index < count; ++index) {
            const std::uint32_t length = messages[static_cast<std::size_t>(index)].msg_len;
            // Zero bytes: the peer closed its end, or Stop shut the socket.
            if (length == 0) {
                return;
            }
            listener.ReportArrived(std::span<const std::uint8_t>(
                buffers[static_cast<std::size_t>(index)].data(), length));
        }
        if (count == 0 || stopping_.load()) {
            return;
        }
    }
}

} // namespace wgmouse
