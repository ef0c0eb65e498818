#pragma once

#include "platform/hid/emulated_hid_node.h"
#include "sim/motion_source.h"
#include "sim/pluggable_mouse.h"
#include "sim/simulated_mouse.h"

namespace wgmouse {

// A simulated mouse served on an emulated HID root, so that another process
// (the program, wgmousectl) finds it as a hidraw node.
class ServedMouse final : public QObject, public MouseEndpoint, public PluggableMouse {
    Q_OBJECT

public:
    ServedMouse(SimulatedMouse& mouse, EmulatedHidNode::Identity identity,
                QObject* parent = nullptr);
    ~ServedMouse() override;

    bool Plug(QString& error) override;
    void Unplug() override;
    bool IsPlugged() const override { return node_.IsPlugged(); }
    EmulatedHidNode& Node() { return node_; }

    void SetMotionRate(int reportsPerSecond) override { motion_.SetRate(reportsPerSecond); }
    const MotionSource& Motion() const override { return motion_; }

    void SendInputReport(std::span<const std::uint8_t> report) override;
    void Disappear() override { Unplug(); }

private:
    SimulatedMouse& mouse_;
    EmulatedHidNode node_;
    // Stops before the node it sends on goes.
    MotionSource motion_;
};

} // namespace wgmouse
