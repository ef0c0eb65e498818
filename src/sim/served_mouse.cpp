#include "sim/served_mouse.h"

namespace wgmouse {

ServedMouse::ServedMouse(SimulatedMouse& mouse, EmulatedHidNode::Identity identity, QObject* parent)
    : QObject(parent), mouse_(mouse), node_(std::move(identity)),
      motion_([this](std::span<const std::uint8_t> report) { node_.SendFromAnyThread(report); }) {
    node_.OnOutputReport = [this](std::span<const std::uint8_t> report) {
        mouse_.ReceiveOutputReport(report);
    };
}

ServedMouse::~ServedMouse() {
    Unplug();
}

bool ServedMouse::Plug(QString& error) {
    if (!node_.Plug(error)) {
        return false;
    }
    mouse_.SetEndpoint(this);
    return true;
}

void ServedMouse::Unplug() {
    if (!node_.IsPlugged()) {
        return;
    }
    mouse_.ReleaseEndpoint(this);
    node_.Unplug();
}

void ServedMouse::SendInputReport(std::span<const std::uint8_t> report) {
    node_.Send(report);
}

} // namespace wgmouse
