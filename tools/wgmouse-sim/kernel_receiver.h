#pragma once

#include "platform/hid/device_side_hid_node.h"
#include "platform/hid/usb_hid_gadget.h"
#include "sim/served_mouse.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace wgmouse {

// The receiver as a real kernel device: through /dev/uhid, or as a USB gadget
// with two interfaces (a boot keyboard first, then the receiver) on a device
// controller of the same machine. Both need root.
class KernelReceiver {
public:
    enum class Kind { Uhid, UsbGadget };
    struct Options {
        Kind kind = Kind::Uhid;
        QString gadgetName; // UsbGadget: the configfs folder's name
        QString controller; // UsbGadget: the device controller; empty: dummy_hcd's
        bool outEndpoint = true;
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        QByteArray reportDescriptor;
    };

    // Null, with `error` set, when the gadget cannot be laid out.
    static std::unique_ptr<KernelReceiver> Make(const Options& options, SimulatedMouse& mouse,
                                                QString& error);
    ~KernelReceiver();

    ServedMouse& Mouse() { return *served_; }
    QString Description() const { return node_->Description(); }

private:
    KernelReceiver() = default;

    std::unique_ptr<UsbHidGadget> gadget_;
    std::unique_ptr<DeviceSideHidNode> node_;
    std::unique_ptr<ServedMouse> served_;
};

} // namespace wgmouse
