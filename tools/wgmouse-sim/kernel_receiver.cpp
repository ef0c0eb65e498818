/*
 * Builds an emulated receiver that the kernel sees, and ties a simulated mouse to it. Make chooses
 * a uhid device with the given descriptor, or a USB HID gadget with a boot keyboard interface and
 * a vendor interface whose node is opened. Either way the mouse is then served over that node. The
 * destructor tears the parts down in dependency order.
 */
#include "kernel_receiver.h"

#include "platform/hid/hid_gadget_node.h"
#include "platform/hid/uhid_device.h"

namespace wgmouse {
namespace {

// Room for the receiver's longest report (the vendor output report) and a
// little more, as real receivers have.
constexpr int ReceiverReportLength = 16;
constexpr int KeyboardReportLength = 8;
// Index of the vendor interface in the gadget's interface list, where the keyboard comes first at
// 0.
constexpr int ReceiverInterface = 1;

} // namespace

std::unique_ptr<KernelReceiver> KernelReceiver::Make(const Options& options, SimulatedMouse& mouse,
                                                     QString& error) {
    std::unique_ptr<KernelReceiver> receiver(new KernelReceiver);
    if (options.kind == Kind::Uhid) {
        UhidDevice::Identity identity;
        identity.name = QStringLiteral("wgmouse emulated receiver");
        identity.vendorId = options.vendorId;
        identity.productId = options.productId;
        identity.reportDescriptor = options.reportDescriptor;
        receiver->node_ = std::make_unique<UhidDevice>(identity);
    } else {
        UsbHidGadget::Interface keyboard;
        keyboard.name = QStringLiteral("keyboard");
        keyboard.subclass = 1; // boot interface
        keyboard.protocol = 1; // keyboard
        keyboard.reportLength = KeyboardReportLength;
        keyboard.reportDescriptor = UsbHidGadget::BootKeyboardDescriptor();
        UsbHidGadget::Interface vendor;
        vendor.name = QStringLiteral("receiver");
        vendor.reportLength = ReceiverReportLength;
        vendor.reportDescriptor = options.reportDescriptor;
        vendor.outEndpoint = options.outEndpoint;
        receiver->gadget_ = std::make_unique<UsbHidGadget>(
            options.gadgetName, options.vendorId, options.productId,
            std::vector<UsbHidGadget::Interface>{keyboard, vendor}, options.controller);
        // On failure the partly built receiver is freed on return and the error is left in
        // `error`.
        if (!receiver->gadget_->Create(error)) {
            return nullptr;
        }
        receiver->node_ = std::make_unique<HidGadgetNode>(*receiver->gadget_, ReceiverInterface);
    }
    // The served mouse refers to the node, which in the gadget case refers to the gadget, so the
    // three are created in that order.
    receiver->served_ = std::make_unique<ServedMouse>(mouse, *receiver->node_);
    return receiver;
}

KernelReceiver::~KernelReceiver() {
    // The mouse lets go of the node before the node and the gadget go.
    served_.reset();
    // The node goes before the gadget it was opened from; in the uhid case gadget_ is empty and
    // its reset does nothing.
    node_.reset();
    gadget_.reset();
}

} // namespace wgmouse
