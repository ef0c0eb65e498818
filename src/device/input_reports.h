#pragma once

#include "device/battery_state.h"
#include "device/command_channel.h"
#include "profiles/profile_store.h"

#include <array>
#include <span>

namespace wgmouse {

// Takes the input reports of the checked-out mouse: battery and DPI-level
// reports, and the answers that acknowledge commands.
class InputReportHandler {
public:
    InputReportHandler(DeviceLinkState& state, DeviceLinkEvents& events, CommandChannel& channel,
                       BatteryState& battery, ProfileStore& store);

    // The controller's data event: only report 5 with five data bytes from the
    // mouse, once start-up is done and until the program ends.
    void HidCtrlDeviceData(TJvHidDevice* device, std::uint8_t reportId, const std::uint8_t* data,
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
    ProfileStore& store_;
};

} // namespace wgmouse
