#pragma once

#include "platform/hid/emulated_hid_node.h"
#include "sim/motion_source.h"
#include "sim/simulated_mouse.h"

namespace wgmouse {

// A simulated mouse served on an emulated HID root, so that another process
// (the program, wgmousectl) finds it as a hidraw node.
class ServedMouse final : public QObject, public MouseEndpoint {
    Q_OBJECT

public:
    ServedMouse(SimulatedMouse& mouse, EmulatedHidNode::Identity identity,
                QObject* parent = nullptr);
    ~ServedMouse() override;

    bool Plug(QString& error);
    void Unplug();
    bool IsPlugged() const { return node_.IsPlugged(); }
    EmulatedHidNode& Node() { return node_; }

    // Motion reports per second on the node, on a thread of their own; 0 stops.
    void SetMotionRate(int reportsPerSecond) { motion_.SetRate(reportsPerSecond); }
    const MotionSource& Motion() const { return motion_; }

    void SendInputReport(std::span<const std::uint8_t> report) override;
    void Disappear() override { Unplug(); }

private:
    SimulatedMouse& mouse_;
    EmulatedHidNode node_;
    // Stops before the node it sends on goes.
    MotionSource motion_;
};

} // namespace wgmouse
