#pragma once

#include "platform/hid/hid_transport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace wgmouse {

// One HID node as the system lists it: one hidraw device file, with the IDs
// and the report descriptor of the HID device behind it.
struct HidNodeInfo {
    QString name;       // "hidraw3": unique among the present nodes
    QString devicePath; // what is opened: "/dev/hidraw3", a socket, "sim:…"
    std::uint32_t bus = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    QByteArray reportDescriptor;
};

struct HidOpenResult {
    std::unique_ptr<HidTransport> transport; // null when the node did not open
    int errorNumber = 0;                     // errno of the failed open
    QString reason;                          // readable cause of the failure
};

// Where HID nodes come from: the system's hidraw devices, the emulated root, or
// mouse models in the same process. The controller asks it what is present,
// opens nodes through it and hears from it when nodes come and go.
class HidNodeProvider {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void HidNodeAdded(const QString& name) = 0;
        virtual void HidNodeRemoved(const QString& name) = 0;
    };

    virtual ~HidNodeProvider() = default;

    // Names of the nodes present now, in the order they are to be listed.
    virtual QStringList PresentNodes() = 0;
    // Reads the IDs and the descriptor; nothing (with a reason) when the node
    // cannot be described.
    virtual std::optional<HidNodeInfo> Describe(const QString& name, QString& reason) = 0;
    virtual HidOpenResult Open(const HidNodeInfo& node) = 0;
    // Starts reporting arrivals and removals, on the calling thread's event
    // loop, to `listener` (which outlives the provider's use of it).
    virtual void Watch(Listener& listener) = 0;
    // The controller's connection to the node ended: the device behind it is
    // gone even when the name still stands in the folder (an unplug and a quick
    // plug can leave a node that looks the same). A provider that learns of
    // every removal from the system itself (udev) has nothing to do.
    virtual void NodeHungUp(const QString& name) { static_cast<void>(name); }
};

} // namespace wgmouse
