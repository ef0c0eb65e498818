#pragma once

#include "platform/hid/hid_transport.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace wgmouse {

// A transport over an open file descriptor that carries one report per read
// and per write: a hidraw device file or a SOCK_SEQPACKET socket of the
// emulated root. Input reports are read on a thread of its own. A device file
// (opened non-blocking) is read after poll(), which also watches for Stop. A
// socket (left blocking) is read in batches: one wake takes every report that
// is waiting, and Stop ends the wait by shutting down the socket's reading
// side.
class FdHidTransport final : public HidTransport {
public:
    // Takes ownership of `descriptor`.
    explicit FdHidTransport(int descriptor);
    ~FdHidTransport() override;

    FdHidTransport(const FdHidTransport&) = delete;
    FdHidTransport& operator=(const FdHidTransport&) = delete;

    void Start(HidTransportListener& listener) override;
    void Stop() override;
    long Write(std::span<const std::uint8_t> report) override;

private:
    void ReadLoop(HidTransportListener& listener);
    // Both return when the node is gone or Stop was called.
    void ReadDeviceFile(HidTransportListener& listener);
    void ReadSocket(HidTransportListener& listener);

    int descriptor_;
    const bool isSocket_;
    // Written to wake the device-file reader out of poll() when it has to stop.
    int wakeDescriptor_;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> closed_{false};
};

} // namespace wgmouse
