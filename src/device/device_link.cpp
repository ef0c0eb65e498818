/*
 * Wires the controller's HID callbacks and the writer's end-of-write hook to the link's parts,
 * which all share one DeviceLinkState and one DeviceLinkEvents. Arrivals, enumeration and unplugs
 * go to discovery, report data goes to the input handler, and the end of each write goes back to
 * discovery. The destructor unhooks all of them before giving the mouse back.
 */
#include "device/device_link.h"

namespace wgmouse {

// The members are built in their declaration order, so state_ and events_ exist before any part
// that is handed them.
DeviceLink::DeviceLink(TJvHidDeviceController& hidCtrl, const AppSettings& settings, Clock& clock)
    : hidCtrl_(hidCtrl), channel_(state_, clock), battery_(settings, events_, clock),
      writer_(channel_, events_), inputReports_(state_, events_, channel_, battery_, writer_),
      discovery_(hidCtrl, state_, settings, battery_, writer_, channel_, events_, clock) {
    writer_.OnWriteEnded = [this] { discovery_.WriteEnded(); };
    hidCtrl_.OnArrival = [this](TJvHidDevice* device) { discovery_.OnArrival(device); };
    hidCtrl_.OnEnumerate = [this](TJvHidDevice* device) { return discovery_.OnEnumerate(device); };
    hidCtrl_.OnDeviceUnplug = [this](TJvHidDevice* device) { discovery_.OnDeviceUnplug(device); };
    hidCtrl_.OnDeviceData = [this](TJvHidDevice* device, std::uint8_t reportId,
                                   const std::uint8_t* data, std::uint16_t size) {
        inputReports_.OnDeviceData(device, reportId, data, size);
    };
    // The mouse's motion shares its node; only what this link acts on wakes
    // the main thread.
    hidCtrl_.SetInputFilter(
        [this](const TJvHidDevice*, std::uint8_t reportId, std::span<const std::uint8_t> data) {
            return inputReports_.ActsOn(reportId, data);
        });
}

// The callbacks capture this, so they are cleared before the members are destroyed; after that the
// controller cannot call into a destroyed part.
DeviceLink::~DeviceLink() {
    writer_.OnWriteEnded = nullptr;
    hidCtrl_.OnArrival = nullptr;
    hidCtrl_.OnEnumerate = nullptr;
    hidCtrl_.OnDeviceUnplug = nullptr;
    hidCtrl_.OnDeviceData = nullptr;
    hidCtrl_.SetInputFilter({});
    if (state_.MouseDevice != nullptr) {
        hidCtrl_.CheckIn(state_.MouseDevice);
    }
}

bool DeviceLink::CheckOutMouse() {
    if (!state_.MouseUsable()) {
        hidCtrl_.CheckOutByCallback(state_.MouseDevice, [this](TJvHidDevice* device) {
            return discovery_.IsMouseInterface(device);
        });
    }
    return state_.MouseUsable();
}

void DeviceLink::CheckInMouse() {
    if (state_.MouseDevice != nullptr) {
        hidCtrl_.CheckIn(state_.MouseDevice);
    }
}

void DeviceLink::LookForMouse() {
    if (state_.listening && !state_.MouseUsable()) {
        hidCtrl_.Enumerate();
    }
}

// Listening is turned off before the channel abandons its command, so any HID event after that
// point is dropped.
void DeviceLink::Stop() {
    state_.listening = false;
    channel_.Abandon();
}

void DeviceLink::Start() {
    state_.MouseDevice = nullptr;
    discovery_.UpdateConnectionState();
    if (!state_.MouseUsable()) {
        hidCtrl_.Enumerate();
    }
}

} // namespace wgmouse
