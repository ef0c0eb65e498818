#pragma once

#include "platform/hid/device_side_hid_node.h"
#include "sim/motion_source.h"
#include "sim/pluggable_mouse.h"
#include "sim/simulated_mouse.h"

#include <mutex>

namespace wgmouse {

// A simulated mouse served on a node that another process finds as a hidraw
// node: a node of an emulated HID root, or a real kernel HID device (uhid, a
// USB gadget) that the kernel, sysfs and udev carry as they carry the
// hardware. The node outlives the served mouse.
class ServedMouse final : public MouseEndpoint, public PluggableMouse {
public:
    ServedMouse(SimulatedMouse& mouse, DeviceSideHidNode& node);
    ~ServedMouse() override;
    ServedMouse(const ServedMouse&) = delete;
    ServedMouse& operator=(const ServedMouse&) = delete;

    bool Plug(QString& error) override;
    void Unplug() override;
    bool IsPlugged() const override { return node_.IsPlugged(); }
    void SetMotionRate(int reportsPerSecond) override { motion_.SetRate(reportsPerSecond); }
    const MotionSource& Motion() const override { return motion_; }

    void SendInputReport(std::span<const std::uint8_t> report) override;
    void Disappear() override { Unplug(); }

private:
    SimulatedMouse& mouse_;
    DeviceSideHidNode& node_;
    // Motion reports come from their own thread: sending, plugging and
    // unplugging take turns.
    std::mutex sending_;
    // Stops before the node it sends on goes.
    MotionSource motion_;
};

} // namespace wgmouse
