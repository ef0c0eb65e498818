#pragma once

#include "device/battery_state.h"
#include "device/command_channel.h"
#include "device/device_discovery.h"
#include "device/input_reports.h"
#include "device/profile_writer.h"

namespace wgmouse {

// The driver of the mouse: finds its configuration interface among the HID
// devices, sends it profiles, and turns its reports into the battery reading
// and the DPI level it reports. It takes over the controller's events. It
// knows nothing of stored files, desktop settings, windows or the tray: it
// keeps its state, announces each change through Events(), and never waits;
// every write moves on by the mouse's answers and the alarms of `clock`.
class DeviceLink {
public:
    // `settings` gives the receiver's IDs and the battery thresholds.
    DeviceLink(TJvHidDeviceController& hidCtrl, const AppSettings& settings, Clock& clock);
    ~DeviceLink();

    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // No device yet, the connection is announced as such, and the devices
    // already present are searched once. HID events count only while the
    // link listens, so the owner calls SetListening(true) first.
    void Start();
    void SetListening(bool listening) { state_.listening = listening; }
    // The owner ends: HID events are ignored from now on and a write in
    // progress stops at the command it was at.
    void Stop();

    // What the link does once a mouse that arrived is awake: the owner that
    // keeps profiles writes one then (a write started by the action is the
    // arrival's write). Without an action the link only listens.
    void SetArrivalAction(std::function<void()> action) {
        discovery_.SetArrivalAction(std::move(action));
    }

    DeviceLinkEvents& Events() { return events_; }
    const DeviceLinkState& State() const { return state_; }
    bool MouseUsable() const { return state_.MouseUsable(); }
    TJvHidDevice* MouseDevice() const { return state_.MouseDevice; }
    const BatteryState& Battery() const { return battery_; }
    const ProfileWriter& Writer() const { return writer_; }
    MouseInterfaceCheck CheckMouseInterface(TJvHidDevice* device) const {
        return discovery_.CheckMouseInterface(device);
    }

    // Starts sending `profile` to the mouse; its end is announced by
    // Events(). False, and nothing sent, while another write is in progress.
    bool WriteProfile(const ProfileRecord& profile, int dpiIndicator) {
        return writer_.Write(profile, dpiIndicator);
    }
    bool Writing() const { return writer_.Writing(); }
    // Whether an arrival is still being taken up: the mouse was taken, its
    // write has not ended, another device waits for a write's end, or the
    // devices are about to be searched after a removal.
    bool Busy() const {
        return writer_.Writing() || discovery_.Arriving() || discovery_.ArrivalWaiting() ||
               discovery_.SearchPending();
    }

    // Takes the first present device that passes the interface check as the
    // mouse, without writing to it; for tools that act on the mouse
    // themselves. True when the mouse is usable afterwards.
    bool CheckOutMouse();
    // Gives the mouse back to the controller.
    void CheckInMouse();
    // Searches the devices present for the mouse when none is in use (after
    // a resume, say); an arrival follows when it is found.
    void LookForMouse();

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
