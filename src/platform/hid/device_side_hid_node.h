#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

namespace wgmouse {

// The device's side of a real kernel HID device, for programs that act as a
// device: the kernel then makes the hidraw node, its sysfs entries and the
// udev events, exactly as for hardware. Plug makes the device appear and
// Unplug takes it away; reports travel as the bytes of one report, report ID
// first when the descriptor numbers its reports.
class DeviceSideHidNode {
public:
    virtual ~DeviceSideHidNode() = default;

    // False, with `error` set, when the kernel refuses the device.
    virtual bool Plug(QString& error) = 0;
    virtual void Unplug() = 0;
    virtual bool IsPlugged() const = 0;
    enum class SendWait { WhileHostBusy, Never };
    // One input report to the host. False when it could not be handed over;
    // with SendWait::Never also when the host has not taken the report before.
    virtual bool Send(std::span<const std::uint8_t> report,
                      SendWait wait = SendWait::WhileHostBusy) = 0;
    // What the user reads about the device (a path, a name).
    virtual QString Description() const = 0;

    // Called with every output report the host writes, on the main thread.
    std::function<void(std::span<const std::uint8_t>)> OnOutputReport;
};

} // namespace wgmouse
