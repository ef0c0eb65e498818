#include "sim/served_mouse.h"

namespace wgmouse {

ServedMouse::ServedMouse(SimulatedMouse& mouse, DeviceSideHidNode& node)
    : mouse_(mouse), node_(node), motion_([this](std::span<const std::uint8_t> report) {
          // A motion report the host has not room for is lost, as a real
          // receiver's is; it never holds up the answers.
          const std::lock_guard lock(sending_);
          if (node_.IsPlugged()) {
              node_.Send(report, DeviceSideHidNode::SendWait::Never);
          }
      }) {
    node_.OnOutputReport = [this](std::span<const std::uint8_t> report) {
        mouse_.ReceiveOutputReport(report);
    };
}

ServedMouse::~ServedMouse() {
    motion_.SetRate(0);
    Unplug();
    node_.OnOutputReport = nullptr;
}

bool ServedMouse::Plug(QString& error) {
    {
        const std::lock_guard lock(sending_);
        if (!node_.Plug(error)) {
            return false;
        }
    }
    mouse_.SetEndpoint(this);
    return true;
}

void ServedMouse::Unplug() {
    if (!node_.IsPlugged()) {
        return;
    }
    mouse_.ReleaseEndpoint(this);
    const std::lock_guard lock(sending_);
    node_.Unplug();
}

void ServedMouse::SendInputReport(std::span<const std::uint8_t> report) {
    const std::lock_guard lock(sending_);
    node_.Send(report);
}

} // namespace wgmouse
