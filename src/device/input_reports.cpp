#include "device/input_reports.h"

#include <algorithm>

namespace wgmouse {

InputReportHandler::InputReportHandler(DeviceLinkState& state, DeviceLinkEvents& events,
                                       CommandChannel& channel, BatteryState& battery,
                                       ProfileStore& store)
    : state_(state), events_(events), channel_(channel), battery_(battery), store_(store) {}

void InputReportHandler::HidCtrlDeviceData(TJvHidDevice* device, std::uint8_t reportId,
                                           const std::uint8_t* data, std::uint16_t size) {
    if (!state_.FormReady) {
        return;
    }
    if (device != state_.MouseDevice || !state_.MouseUsable()) {
        return;
    }
    if (reportId != MouseProtocol::ReportId || size != MouseProtocol::InputDataSize ||
        data == nullptr) {
        return;
    }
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
        battery_.HandleBatteryReport(report[1]);
    } else if (report[0] == MouseProtocol::Report::DpiLevel) {
        HandleDpiLevelReport(report[1]);
    }
    // Battery and DPI reports, too, acknowledge a command of the same code.
    channel_.AcknowledgeCode(device, report[0]);
}

void InputReportHandler::HandleDpiLevelReport(std::uint8_t level) {
    ProfileTable& profiles = store_.Profiles();
    AppSettings& settings = store_.Settings();
    if (profiles.Busy().IsSet() || level >= DpiLevelCount || level == settings.reportedDpiLevel) {
        return;
    }
    settings.reportedDpiLevel = level;
    // Unsaved, the level is still known for this run; the mouse reports it
    // again when it changes.
    static_cast<void>(store_.SettingsFiles().SaveReportedDpi());
    ProfileRecord& active = profiles.Active();
    if (active.activeDpiLevel != level) {
        // In memory only; the profile file follows at the next save.
        active.activeDpiLevel = level;
        if (profiles.ActiveProfile() == profiles.EditedProfile()) {
            emit events_.EditedDpiLevelChanged();
        }
    }
}

} // namespace wgmouse
