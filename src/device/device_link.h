#pragma once

#include "device/battery_state.h"
#include "device/command_channel.h"
#include "device/device_discovery.h"
#include "device/input_reports.h"
#include "device/profile_writer.h"

namespace wgmouse {

// The device link of the program: finds the mouse among the HID devices,
// writes profiles to it, and turns its reports into the battery state and the
// DPI level. It takes over the controller's events. The window, the tray and
// the application are reached only through the host; every wait and timer
// goes by `clock`.
class DeviceLink {
public:
    DeviceLink(TJvHidDeviceController& hidCtrl, ProfileStore& store,
               SystemMouseSettings& mouseSettings, DeviceLinkHost& host,
               Clock& clock = SystemClock());
    ~DeviceLink();

    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // The main window's start: no device yet, the tray shows that, and the
    // devices already present are searched once. HID events count only after
    // SetFormReady(true), so start-up calls that first.
    void Start();
    void SetFormReady(bool ready) { state_.FormReady = ready; }
    // The "Hide" start option keeps the window closed on the first arrival.
    void SetShowOnArrival(bool show) { state_.ShowOnArrival = show; }

    const DeviceLinkState& State() const { return state_; }
    TJvHidDevice* MouseDevice() const { return state_.MouseDevice; }
    BatteryState& Battery() { return battery_; }
    ProfileWriter& Writer() { return writer_; }
    DeviceDiscovery& Discovery() { return discovery_; }

    void WriteProfileToMouse(ProfileActivation activation) {
        writer_.WriteProfileToMouse(activation);
    }

    // Takes the first present device that passes the interface check as the
    // mouse, without writing to it; for tools that act on the mouse
    // themselves. True when the mouse is usable afterwards.
    bool CheckOutMouse();
    // Gives the mouse back to the controller.
    void CheckInMouse();
    void RefreshBatteryDisplay() { battery_.RefreshBatteryDisplay(); }

private:
    TJvHidDeviceController& hidCtrl_;
    DeviceLinkState state_;
    CommandChannel channel_;
    BatteryState battery_;
    ProfileWriter writer_;
    InputReportHandler inputReports_;
    DeviceDiscovery discovery_;
};

} // namespace wgmouse
