/*
 * Joins a SimulatedMouse to a device-side HID node: output reports arriving on the node go to the
 * mouse, and while plugged this object is the mouse's endpoint, sending its input reports out on
 * the node.
 */
#include "sim/kernel_served_mouse.h"

namespace wgmouse {

KernelServedMouse::KernelServedMouse(SimulatedMouse& mouse, DeviceSideHidNode& node)
    : mouse_(mouse), node_(node) {
    node_.OnOutputReport = [this](std::span<const std::uint8_t> report) {
        mouse_.ReceiveOutputReport(report);
    };
}

KernelServedMouse::~KernelServedMouse() {
    Unplug();
    node_.OnOutputReport = nullptr;
}

bool KernelServedMouse::Plug(QString& error) {
    if (!node_.Plug(error)) {
        return false;
    }
    mouse_.SetEndpoint(this);
    return true;
}

// Unplugging twice does nothing. The endpoint is released before the node goes, so the mouse stops
// sending first.
void KernelServedMouse::Unplug() {
    if (!node_.IsPlugged()) {
        return;
    }
    mouse_.ReleaseEndpoint(this);
    node_.Unplug();
}

void KernelServedMouse::SendInputReport(std::span<const std::uint8_t> report) {
    // A report the node refuses is dropped and counted in lostReports_.
    if (!node_.Send(report)) {
        ++lostReports_;
    }
}

} // namespace wgmouse
