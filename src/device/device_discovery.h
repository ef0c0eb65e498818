#pragma once

#include "device/battery_state.h"
#include "device/device_link_events.h"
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
// takes it when it arrives (running the arrival action once the receiver has
// had its moment to wake: the owner of the link writes its profile then) and
// lets it go when it leaves, announcing each change. An arrival while a
// profile is being written waits until the write has ended, then the devices
// present are searched once more.
class DeviceDiscovery {
public:
    DeviceDiscovery(TJvHidDeviceController& hidCtrl, DeviceLinkState& state,
                    const AppSettings& settings, BatteryState& battery, const ProfileWriter& writer,
                    CommandChannel& channel, DeviceLinkEvents& events, Clock& clock);

    MouseInterfaceCheck CheckMouseInterface(TJvHidDevice* device) const;
    bool IsMouseInterface(TJvHidDevice* device) const {
        return CheckMouseInterface(device) == MouseInterfaceCheck::Accepted;
    }
    static bool HasReportId(TJvHidDevice* device, HidReportType type, std::uint8_t reportId);

    void OnArrival(TJvHidDevice* device);
    bool OnEnumerate(TJvHidDevice* device);
    void OnDeviceUnplug(TJvHidDevice* device);
    void UpdateConnectionState();

    // Runs once a mouse that arrived is awake; a write it starts is the
    // arrival's write. Without one the link only listens to the mouse.
    void SetArrivalAction(std::function<void()> action) { arrivalAction_ = std::move(action); }

    // A write ended: the arrival it served is complete; an arrival that
    // waited for it is taken up soon, from the event loop.
    void WriteEnded();
    // A device arrived while a write was in progress and waits for its end.
    bool ArrivalWaiting() const { return arrivalWaiting_; }
    // The mouse was taken and its arrival's write has not ended yet.
    bool Arriving() const { return arrival_ != Arrival::None; }
    // The mouse left and the devices present are about to be searched again.
    bool SearchPending() const { return searchAfterRemovalTimer_.Enabled(); }

private:
    // The steps of taking up a mouse that arrived.
    enum class Arrival { None, WakingUp, Writing };

    bool IgnoringEvents() const;
    void LetGoOfMouse();
    void TakeUpAwakeMouse();
    void CompleteArrival();
    void TakeUpWaitingArrival();

    TJvHidDeviceController& hidCtrl_;
    DeviceLinkState& state_;
    const AppSettings& settings_;
    BatteryState& battery_;
    const ProfileWriter& writer_;
    CommandChannel& channel_;
    DeviceLinkEvents& events_;
    std::function<void()> arrivalAction_;
    Arrival arrival_ = Arrival::None;
    // The receiver wants a moment after it appeared before it takes commands.
    TTimer wakeUpTimer_;
    bool arrivalWaiting_ = false;
    TTimer waitingArrivalTimer_;
    // The devices are searched again after a removal from the event loop,
    // not from inside the controller's removal callback.
    TTimer searchAfterRemovalTimer_;
};

} // namespace wgmouse
