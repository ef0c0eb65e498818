#pragma once

#include "platform/hid/hid_node_provider.h"
#include "platform/hid/hid_report_queue.h"
#include "platform/hid/report_descriptor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wgmouse {

// One open node as the controller keeps it: the transport, the queue that
// brings its reports to the main thread, and the devices (collections) made
// from its descriptor.
class HidNodeLink {
public:
    HidNodeLink(std::uint64_t serial, HidNodeInfo info, ReportDescriptorLayout layout,
                std::unique_ptr<HidTransport> transport)
        : serial(serial), info(std::move(info)), layout(std::move(layout)),
          transport(std::move(transport)) {}

    ~HidNodeLink() {
        // The reader must stop before the queue it feeds goes away.
        if (transport) {
            transport->Stop();
        }
    }

    const std::uint64_t serial;
    const HidNodeInfo info;
    const ReportDescriptorLayout layout;
    std::unique_ptr<HidTransport> transport;
    std::unique_ptr<HidReportQueue> queue;
    std::vector<std::uint64_t> deviceSerials;
};

} // namespace wgmouse
