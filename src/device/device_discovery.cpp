#include "device/device_discovery.h"

#include "device/mouse_protocol.h"

#include <algorithm>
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
                                 const ProfileWriter& writer, CommandChannel& channel,
                                 DeviceLinkEvents& events, Clock& clock)
    : hidCtrl_(hidCtrl), state_(state), settings_(settings), battery_(battery), writer_(writer),
      channel_(channel), events_(events), wakeUpTimer_(clock), waitingArrivalTimer_(clock),
      searchAfterRemovalTimer_(clock) {
    wakeUpTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        TakeUpAwakeMouse();
    };
    // A timer with no interval never fires; one millisecond is "at once".
    waitingArrivalTimer_.SetInterval(1);
    waitingArrivalTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        TakeUpWaitingArrival();
    };
    searchAfterRemovalTimer_.SetInterval(1);
    searchAfterRemovalTimer_.OnTimer = [this](TTimer& timer) {
        timer.SetEnabled(false);
        if (!IgnoringEvents() && !state_.MouseUsable()) {
            hidCtrl_.Enumerate();
        }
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
    return !state_.listening;
}

void DeviceDiscovery::OnArrival(TJvHidDevice* device) {
    if (IgnoringEvents() || state_.MouseUsable()) {
        return;
    }
    if (!IsMouseInterface(device)) {
        return;
    }
    // The write in progress owns the link; a device taken now would get its
    // arrival's write in the middle of that one.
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
    arrival_ = Arrival::WakingUp;
    // A timer with no interval never fires; one millisecond is "at once".
    wakeUpTimer_.SetInterval(std::max(hidCtrl_.ArrivalWakeUpMilliseconds(), 1));
    wakeUpTimer_.SetEnabled(true);
}

void DeviceDiscovery::TakeUpAwakeMouse() {
    if (IgnoringEvents()) {
        arrival_ = Arrival::None;
        return;
    }
    arrival_ = Arrival::Writing;
    const int writesBefore = writer_.WritesDone();
    if (arrivalAction_) {
        arrivalAction_();
    }
    // No write started (a listening owner, or a write of its own already
    // running, which ends in WriteEnded): nothing more to wait for.
    if (!writer_.Writing() && writer_.WritesDone() == writesBefore) {
        CompleteArrival();
    }
}

void DeviceDiscovery::CompleteArrival() {
    arrival_ = Arrival::None;
    UpdateConnectionState();
    // The mouse may have left during the write; its window waits for the
    // next arrival.
    if (state_.MouseUsable()) {
        emit events_.MouseArrived();
    }
}

bool DeviceDiscovery::OnEnumerate(TJvHidDevice* device) {
    if (IgnoringEvents()) {
        return false;
    }
    if (IsMouseInterface(device)) {
        OnArrival(device);
        if (state_.MouseUsable()) {
            return false;
        }
    }
    return true;
}

void DeviceDiscovery::OnDeviceUnplug(TJvHidDevice* device) {
    if (!IgnoringEvents() && device != nullptr && device == state_.MouseDevice) {
        LetGoOfMouse();
    }
    // A command awaiting this device's answer fails, once the removal has been
    // seen to.
    channel_.DeviceRemoved(device);
}

void DeviceDiscovery::LetGoOfMouse() {
    hidCtrl_.CheckIn(state_.MouseDevice);
    state_.MouseDevice = nullptr;
    // A mouse gone before it woke up is not written to.
    if (arrival_ == Arrival::WakingUp) {
        wakeUpTimer_.SetEnabled(false);
        arrival_ = Arrival::None;
    }
    // The last level stays shown; only the animation stops.
    battery_.SetCharging(false);
    UpdateConnectionState();
    emit events_.MouseRemoved();
    searchAfterRemovalTimer_.SetEnabled(true);
}

void DeviceDiscovery::WriteEnded() {
    if (arrival_ == Arrival::Writing) {
        CompleteArrival();
    }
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
    emit events_.ConnectionChanged(state_.MouseUsable() ? ConnectionState::Connected
                                                        : ConnectionState::Unplugged);
}

} // namespace wgmouse
