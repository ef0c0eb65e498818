#pragma once

#include "device/battery_state.h"
#include "device/device_link_host.h"
#include "device/device_link_state.h"
#include "device/profile_writer.h"
#include "platform/hid/hid_device_controller.h"
#include "platform/timer/ttimer.h"
#include "profiles/app_settings.h"

namespace wgmouse {

// The first condition a HID device fails on the way to being taken as the
// mouse's configuration interface, in the order they are tested.
enum class MouseInterfaceCheck {
    Accepted,
    NoDevice,
    NotPluggedIn,
    OtherVendorOrProduct,
    OtherUsagePage,
    OtherUsage,
    InputReportLength,
    OutputReportLength,
    NoInputReport5,
    NoOutputReport5,
};

QString DescribeMouseInterfaceCheck(MouseInterfaceCheck check);

// Recognises the mouse's configuration interface among the HID devices,
// takes it when it arrives (writing the edited profile to it) and lets it go
// when it leaves; the tray icon and the window follow the connection. An
// arrival while a profile is being written waits until the write has ended,
// then the devices present are searched once more.
class DeviceDiscovery {
public:
    DeviceDiscovery(TJvHidDeviceController& hidCtrl, DeviceLinkState& state,
                    const AppSettings& settings, BatteryState& battery, ProfileWriter& writer,
                    DeviceLinkHost& host, Clock& clock);

    MouseInterfaceCheck CheckMouseInterface(TJvHidDevice* device) const;
    bool IsMouseInterface(TJvHidDevice* device) const {
        return CheckMouseInterface(device) == MouseInterfaceCheck::Accepted;
    }
    static bool HasReportId(TJvHidDevice* device, HidReportType type, std::uint8_t reportId);

    void HidCtrlArrival(TJvHidDevice* device);
    bool HidCtrlEnumerate(TJvHidDevice* device);
    void HidCtrlDeviceUnplug(TJvHidDevice* device);
    void UpdateConnectionState();

    // A write ended: an arrival that waited for it is taken up soon, from the
    // event loop.
    void WriteEnded();
    bool ArrivalWaiting() const { return arrivalWaiting_; }

private:
    bool IgnoringEvents() const;
    void TakeUpWaitingArrival();

    TJvHidDeviceController& hidCtrl_;
    DeviceLinkState& state_;
    const AppSettings& settings_;
    BatteryState& battery_;
    ProfileWriter& writer_;
    DeviceLinkHost& host_;
    Clock& clock_;
    bool arrivalWaiting_ = false;
    TTimer waitingArrivalTimer_;
};

} // namespace wgmouse
