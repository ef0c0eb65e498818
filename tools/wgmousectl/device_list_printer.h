#pragma once

// How `wgmousectl devices` prints what it found: a line per HID collection
// and per node that could not be opened, or one JSON document. Fed with
// plain values, so any source of the list can use it.

#include "command_registry.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace wgmouse::ctl {

struct HidCollectionFacts {
    QString node;
    int index = 0; // of the collection within its node's report descriptor
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    int inputLength = 0;
    int outputLength = 0;
    bool hasInputReport5 = false;
    bool hasOutputReport5 = false;
};

class DeviceListPrinter {
public:
    virtual ~DeviceListPrinter() = default;

    // First: the IDs looked for and where (for people: "/sys/class/hidraw").
    virtual void LookingFor(std::uint16_t vendorId, std::uint16_t productId,
                            const QString& hidRootDescription) = 0;
    // A collection of a node that was opened, whether it is the mouse, and
    // the verdict in words: "accepted as the mouse", or the first condition
    // it fails.
    virtual void Collection(const HidCollectionFacts& collection, bool isTheMouse,
                            const QString& verdict) = 0;
    // A node that could not be opened: first its collections as its report
    // descriptor tells (when it was read), then the node with the reason and
    // a hint for the user, or an empty hint.
    virtual void UnusableCollection(const HidCollectionFacts& collection) = 0;
    virtual void UnusableNode(const QString& node, const QString& reason, const QString& hint) = 0;
    // Last.
    virtual void End() = 0;
};

std::unique_ptr<DeviceListPrinter> MakeDeviceListPrinter(OutputFormat format, QTextStream& out);

} // namespace wgmouse::ctl
