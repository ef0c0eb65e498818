#pragma once

#include "device/battery_state.h"
#include "device/command_channel.h"
#include "device/profile_writer.h"

#include <array>
#include <span>

namespace wgmouse {

// Takes the input reports of the checked-out mouse: battery and DPI-level
// reports, and the answers that acknowledge commands.
class InputReportHandler {
public:
    InputReportHandler(DeviceLinkState& state, DeviceLinkEvents& events, CommandChannel& channel,
                       BatteryState& battery, const ProfileWriter& writer);

    // The controller's data event: only report 5 with five data bytes from the
    // mouse, while the link listens.
    void OnDeviceData(TJvHidDevice* device, std::uint8_t reportId, const std::uint8_t* data,
                      std::uint16_t size);
    // Whether a report could change anything here: report 5 with five data
    // bytes that is a battery or DPI-level report or answers the awaited
    // command. Called on the HID reading thread; everything else (the
    // mouse's motion, its other reports) is dropped there.
    bool ActsOn(std::uint8_t reportId, std::span<const std::uint8_t> data) const;
    void HandleInputReport(TJvHidDevice* device,
                           const std::array<std::uint8_t, MouseProtocol::InputDataSize>& report);

private:
    void HandleDpiLevelReport(std::uint8_t level);

    DeviceLinkState& state_;
    DeviceLinkEvents& events_;
    CommandChannel& channel_;
    BatteryState& battery_;
    const ProfileWriter& writer_;
};

} // namespace wgmouse
