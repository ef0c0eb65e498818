#pragma once

#include "platform/hid/hid_transport.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace wgmouse {

// A transport over an open file descriptor that carries one report per read
// and per write: a hidraw device file or a SOCK_SEQPACKET socket of the
// emulated root. Input reports are read on a thread of its own, which sleeps in
// poll() until the node has data, is closed, or Stop is called.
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

    int descriptor_;
    // Written to wake the reader out of poll() when it has to stop.
    int wakeDescriptor_;
    std::thread reader_;
    std::atomic<bool> closed_{false};
};

} // namespace wgmouse
