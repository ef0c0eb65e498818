#include "device/device_discovery.h"

#include "device/mouse_protocol.h"

#include <vector>

namespace wgmouse {
namespace {

// The size of the capability table the interface check reads.
constexpr std::uint32_t ValueCapsTableSize = 512;

} // namespace

QString DescribeMouseInterfaceCheck(MouseInterfaceCheck check) {
    switch (check) {
    case MouseInterfaceCheck::Accepted:
        return QStringLiteral("accepted as the mouse");
    case MouseInterfaceCheck::NoDevice:
        return QStringLiteral("no device");
    case MouseInterfaceCheck::NotPluggedIn:
        return QStringLiteral("not plugged in");
    case MouseInterfaceCheck::OtherVendorOrProduct:
        return QStringLiteral("vendor or product ID differs from config.ini");
    case MouseInterfaceCheck::OtherUsagePage:
        return QStringLiteral("usage page is not F1F2");
    case MouseInterfaceCheck::OtherUsage:
        return QStringLiteral("usage is not F1F2");
    case MouseInterfaceCheck::InputReportLength:
        return QStringLiteral("input report length is not 6");
    case MouseInterfaceCheck::OutputReportLength:
        return QStringLiteral("output report length is not 7");
    case MouseInterfaceCheck::NoInputReport5:
        return QStringLiteral("no input report 5");
    case MouseInterfaceCheck::NoOutputReport5:
        return QStringLiteral("no output report 5");
    }
    return {};
}

DeviceDiscovery::DeviceDiscovery(TJvHidDeviceController& hidCtrl, DeviceLinkState& state,
                                 const AppSettings& settings, BatteryState& battery,
                                 ProfileWriter& writer, DeviceLinkHost& host, Clock& clock)
    : hidCtrl_(hidCtrl), state_(state), settings_(settings), battery_(battery), writer_(writer),
      host_(host), clock_(clock), waitingArrivalTimer_(clock) {
    // A timer with no interval never fires; one millisecond is "at once".
    waitingArrivalTimer_.SetInterval(1);
    waitingArrivalTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        TakeUpWaitingArrival();
    };
}

MouseInterfaceCheck DeviceDiscovery::CheckMouseInterface(TJvHidDevice* device) const {
    if (device == nullptr) {
        return MouseInterfaceCheck::NoDevice;
    }
    if (!device->IsPluggedIn()) {
        return MouseInterfaceCheck::NotPluggedIn;
    }
    if (device->VendorID() != settings_.vendorId || device->ProductID() != settings_.productId) {
        return MouseInterfaceCheck::OtherVendorOrProduct;
    }
    const HidpCaps& caps = device->GetCaps();
    if (caps.UsagePage != MouseProtocol::InterfaceUsagePage) {
        return MouseInterfaceCheck::OtherUsagePage;
    }
    if (caps.Usage != MouseProtocol::InterfaceUsage) {
        return MouseInterfaceCheck::OtherUsage;
    }
    if (caps.InputReportByteLength != MouseProtocol::InputReportByteLength) {
        return MouseInterfaceCheck::InputReportLength;
    }
    if (caps.OutputReportByteLength != MouseProtocol::OutputReportByteLength) {
        return MouseInterfaceCheck::OutputReportLength;
    }
    if (!HasReportId(device, HidReportType::Input, MouseProtocol::ReportId)) {
        return MouseInterfaceCheck::NoInputReport5;
    }
    if (!HasReportId(device, HidReportType::Output, MouseProtocol::ReportId)) {
        return MouseInterfaceCheck::NoOutputReport5;
    }
    return MouseInterfaceCheck::Accepted;
}

bool DeviceDiscovery::HasReportId(TJvHidDevice* device, HidReportType type, std::uint8_t reportId) {
    std::vector<HidValueCaps> table(ValueCapsTableSize);
    std::uint32_t count = ValueCapsTableSize;
    device->SetReportTypeParam(type);
    if (device->GetValueCaps(table.data(), count) != HidpStatusSuccess) {
        count = 0;
    }
    for (std::uint32_t index = 0; index < count; ++index) {
        if (table[index].ReportID == reportId) {
            return true;
        }
    }
    return false;
}

bool DeviceDiscovery::IgnoringEvents() const {
    return !state_.FormReady || host_.ApplicationTerminating();
}

void DeviceDiscovery::HidCtrlArrival(TJvHidDevice* device) {
    if (IgnoringEvents() || state_.MouseUsable()) {
        return;
    }
    if (!IsMouseInterface(device)) {
        return;
    }
    // The write in progress owns the link; taking this device now would write
    // to it from inside that write's wait.
    if (writer_.Writing()) {
        arrivalWaiting_ = true;
        return;
    }
    // The controller may hand out another matching device than this one.
    hidCtrl_.CheckOutByCallback(state_.MouseDevice, [this](TJvHidDevice* candidate) {
        return IsMouseInterface(candidate);
    });
    if (!state_.MouseUsable()) {
        return;
    }
    battery_.SetCharging(false);
    battery_.Reset();
    // The receiver wants a moment after it appeared before it takes commands.
    clock_.Pause(hidCtrl_.DevThreadSleepTime());
    writer_.WriteProfileToMouse(ProfileActivation::KeepActive);
    UpdateConnectionState();
    // The mouse may have left during the write; its window waits for the
    // next arrival.
    if (!state_.MouseUsable()) {
        return;
    }
    host_.OpenConfigWindow(state_.ShowOnArrival ? WindowVisibility::Shown
                                                : WindowVisibility::Hidden,
                           ProfileReload::Reload);
    state_.ShowOnArrival = false;
}

bool DeviceDiscovery::HidCtrlEnumerate(TJvHidDevice* device) {
    if (IgnoringEvents()) {
        return false;
    }
    if (IsMouseInterface(device)) {
        HidCtrlArrival(device);
        if (state_.MouseUsable()) {
            return false;
        }
    }
    return true;
}

void DeviceDiscovery::HidCtrlDeviceUnplug(TJvHidDevice* device) {
    if (IgnoringEvents() || device == nullptr || device != state_.MouseDevice) {
        return;
    }
    hidCtrl_.CheckIn(state_.MouseDevice);
    state_.MouseDevice = nullptr;
    // The last level stays shown; only the animation stops.
    battery_.SetCharging(false);
    UpdateConnectionState();
    host_.CloseMainWindow();
    hidCtrl_.Enumerate();
}

void DeviceDiscovery::WriteEnded() {
    if (arrivalWaiting_) {
        waitingArrivalTimer_.SetEnabled(true);
    }
}

void DeviceDiscovery::TakeUpWaitingArrival() {
    if (!arrivalWaiting_ || writer_.Writing()) {
        return;
    }
    arrivalWaiting_ = false;
    if (!IgnoringEvents() && !state_.MouseUsable()) {
        hidCtrl_.Enumerate();
    }
}

void DeviceDiscovery::UpdateConnectionState() {
    if (state_.MouseUsable()) {
        host_.SetTrayIcon(ConnectionState::Connected);
        host_.SetConfigMenuEnabled(true);
    } else {
        host_.SetTrayIcon(ConnectionState::Unplugged);
        host_.SetConfigMenuEnabled(false);
        host_.HideMainWindow();
    }
}

} // namespace wgmouse
