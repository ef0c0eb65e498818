#pragma once

#include "device/battery_state.h"
#include "device/command_channel.h"
#include "device/device_discovery.h"
#include "device/input_reports.h"
#include "device/profile_writer.h"

namespace wgmouse {

// The device link of the program: finds the mouse among the HID devices,
// writes profiles to it, and turns its reports into the battery state and the
// DPI level. It takes over the controller's events. It knows nothing of the
// window, the tray or the application: it keeps its state, announces each
// change through Events(), and never waits; every write moves on by the
// mouse's answers and the alarms of `clock`.
class DeviceLink {
public:
    DeviceLink(TJvHidDeviceController& hidCtrl, ProfileStore& store,
               SystemMouseSettings& mouseSettings, Clock& clock);
    ~DeviceLink();

    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // The main window's start: no device yet, the tray shows that, and the
    // devices already present are searched once. HID events count only after
    // SetFormReady(true), so start-up calls that first.
    void Start();
    void SetFormReady(bool ready) { state_.FormReady = ready; }
    // The program ends: HID events are ignored from now on and a write in
    // progress stops at the command it was at.
    void Stop();

    DeviceLinkEvents& Events() { return events_; }
    const DeviceLinkState& State() const { return state_; }
    bool MouseUsable() const { return state_.MouseUsable(); }
    TJvHidDevice* MouseDevice() const { return state_.MouseDevice; }
    BatteryState& Battery() { return battery_; }
    ProfileWriter& Writer() { return writer_; }
    DeviceDiscovery& Discovery() { return discovery_; }

    // Starts writing the edited profile to the mouse; the end is announced by
    // Events(). Nothing starts while another write is in progress.
    void WriteProfileToMouse(ProfileActivation activation) {
        writer_.WriteProfileToMouse(activation);
    }
    bool Writing() const { return writer_.Writing(); }
    // Whether an arrival is still being taken up: the mouse was taken, its
    // write has not ended, or another device waits for a write's end.
    bool Busy() const {
        return writer_.Writing() || discovery_.Arriving() || discovery_.ArrivalWaiting();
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
    DeviceLinkEvents events_;
    DeviceLinkState state_;
    CommandChannel channel_;
    BatteryState battery_;
    ProfileWriter writer_;
    InputReportHandler inputReports_;
    DeviceDiscovery discovery_;
};

} // namespace wgmouse
