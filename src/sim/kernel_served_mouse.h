#pragma once

#include "platform/hid/device_side_hid_node.h"
#include "sim/pluggable_mouse.h"
#include "sim/simulated_mouse.h"

#include <mutex>

namespace wgmouse {

// A simulated mouse served as a real kernel HID device (through uhid or a USB
// gadget), so that the kernel's hidraw node, sysfs and udev carry it to the
// program as they carry the hardware.
class KernelServedMouse final : public MouseEndpoint, public PluggableMouse {
public:
    KernelServedMouse(SimulatedMouse& mouse, DeviceSideHidNode& node);
    ~KernelServedMouse() override;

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
