#pragma once

#include <cstdint>
#include <span>

namespace wgmouse {

// Receives what a transport reads from its node. Both calls may come from any
// thread; they must not block.
class HidTransportListener {
public:
    virtual ~HidTransportListener() = default;
    // One input report exactly as the node delivered it: report ID first when
    // the device numbers its reports.
    virtual void ReportArrived(std::span<const std::uint8_t> report) = 0;
    // The node is gone (device unplugged, peer closed the connection). No
    // report follows.
    virtual void TransportClosed() = 0;
};

// The byte channel to one HID node: a hidraw device file, a socket of the
// emulated root, or a mouse model living in the same process. Everything above
// it is shared by all of them.
class HidTransport {
public:
    virtual ~HidTransport() = default;
    // Starts handing input reports to `listener` until Stop. Called once.
    virtual void Start(HidTransportListener& listener) = 0;
    // Stops reading; once it returns the listener is called no more.
    virtual void Stop() = 0;
    // Sends one output report (report ID first). Returns the number of bytes
    // the node took, or -1 when the write failed.
    virtual long Write(std::span<const std::uint8_t> report) = 0;
};

} // namespace wgmouse
