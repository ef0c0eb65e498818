/*
 * Narrows the controller's data events to input reports of the checked-out mouse and dispatches
 * them. Battery values are announced raw and passed to BatteryState, and DPI levels are announced
 * only outside writes. The first byte of every report is offered to the channel as an
 * acknowledgement. ActsOn is the pre-check the controller's filter runs before an event reaches
 * OnDeviceData.
 */
#include "device/input_reports.h"

#include "profiles/profile_record.h"

#include <algorithm>

namespace wgmouse {

InputReportHandler::InputReportHandler(DeviceLinkState& state, DeviceLinkEvents& events,
                                       CommandChannel& channel, BatteryState& battery,
                                       const ProfileWriter& writer)
    : state_(state), events_(events), channel_(channel), battery_(battery), writer_(writer) {}

void InputReportHandler::OnDeviceData(TJvHidDevice* device, std::uint8_t reportId,
                                      const std::uint8_t* data, std::uint16_t size) {
    if (!state_.listening) {
        return;
    }
    // A report from any other device, or from a mouse that is unplugged or no longer checked out,
    // is dropped.
    if (device != state_.MouseDevice || !state_.MouseUsable()) {
        return;
    }
    if (reportId != MouseProtocol::ReportId || size != MouseProtocol::InputDataSize ||
        data == nullptr) {
        return;
    }
    // The size check above guarantees exactly five bytes, so the copy never reads past data.
    std::array<std::uint8_t, MouseProtocol::InputDataSize> report{};
    std::copy(data, data + MouseProtocol::InputDataSize, report.begin());
    HandleInputReport(device, report);
}

bool InputReportHandler::ActsOn(std::uint8_t reportId, std::span<const std::uint8_t> data) const {
    if (reportId != MouseProtocol::ReportId || data.size() != MouseProtocol::InputDataSize) {
        return false;
    }
    return data[0] == MouseProtocol::Report::Battery ||
           data[0] == MouseProtocol::Report::DpiLevel || channel_.Awaits(data[0]);
}

void InputReportHandler::HandleInputReport(
    TJvHidDevice* device, const std::array<std::uint8_t, MouseProtocol::InputDataSize>& report) {
    if (report[0] == MouseProtocol::Report::Battery) {
        emit events_.BatteryReported(report[1]);
        battery_.HandleBatteryReport(report[1]);
    } else if (report[0] == MouseProtocol::Report::DpiLevel) {
        HandleDpiLevelReport(report[1]);
    }
    // Battery and DPI reports, too, acknowledge a command of the same code.
    channel_.AcknowledgeCode(device, report[0]);
}

void InputReportHandler::HandleDpiLevelReport(std::uint8_t level) {
    // The write's last command sets the level; the mouse's reports meanwhile
    // tell nothing the write does not.
    if (writer_.Writing() || level >= DpiLevelCount) {
        // A level of DpiLevelCount or more, such as 6 with six levels, is dropped, and so is every
        // level reported during a write.
        return;
    }
    emit events_.DpiLevelReported(level);
}

} // namespace wgmouse
