#pragma once

#include "platform/hid/hid_device.h"
#include "platform/hid/hid_node_provider.h"
#include "platform/timer/clock.h"

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace wgmouse {

class HidNodeLink;

// A node that is present but gives the program no device: it could not be
// described, its descriptor is malformed, or it could not be opened.
struct HidUnusableNode {
    HidNodeInfo info; // name always set; IDs and descriptor when they were read
    QString reason;
};

// Keeps the list of HID devices present, follows arrivals and removals, hands
// devices out for exclusive use and delivers their input reports on the
// thread that owns it (the main thread).
//
// Events are plain callbacks: OnArrival and OnDeviceUnplug for every device
// that comes or goes, OnEnumerate during Enumerate, OnDeviceData for every
// input report of a checked-out device. Devices present when the controller is
// made are listed but not announced; Enumerate finds them.
class TJvHidDeviceController final : public QObject, private HidNodeProvider::Listener {
    Q_OBJECT

public:
    using CheckCallback = std::function<bool(TJvHidDevice*)>;

    // `clock` times the retries of a node the system has not yet opened to
    // the user.
    TJvHidDeviceController(std::unique_ptr<HidNodeProvider> provider, Clock& clock,
                           QObject* parent = nullptr);
    // For the command line until it hands in its clock: retries on the
    // system clock.
    explicit TJvHidDeviceController(std::unique_ptr<HidNodeProvider> provider);
    ~TJvHidDeviceController() override;

    std::function<void(TJvHidDevice*)> OnArrival;
    std::function<void(TJvHidDevice*)> OnDeviceUnplug;
    // Returns false to stop the enumeration.
    std::function<bool(TJvHidDevice*)> OnEnumerate;
    // Report ID, the bytes after it, and their number.
    std::function<void(TJvHidDevice*, std::uint8_t, const std::uint8_t*, std::uint16_t)>
        OnDeviceData;

    // Decides on a node's reading thread whether an input report of a
    // checked-out device (report ID, the bytes after it) is delivered at all;
    // what it turns away never wakes the main thread. It runs under the
    // node's lock, on any thread: it must be quick, must not block, must not
    // call the controller, and may only compare the device, not use it.
    // Empty: every report of a checked-out device is delivered.
    using InputFilter =
        std::function<bool(const TJvHidDevice*, std::uint8_t, std::span<const std::uint8_t>)>;
    // Once this returns, the filter it replaced runs no more.
    void SetInputFilter(InputFilter filter);

    // Calls OnEnumerate for every present device in list order until it
    // returns false. Returns the number of devices handed to it.
    int Enumerate();
    // Walks the device list in order and checks out the first device that is
    // not checked out yet and passes `check`; it lands in `place`. Returns
    // whether one was found. `place` is left alone when none is.
    bool CheckOutByCallback(TJvHidDevice*& place, const CheckCallback& check);
    // Returns a checked-out device and clears `place`.
    void CheckIn(TJvHidDevice*& place);

    // How long a device that arrived is given to wake up before it is talked
    // to; 100 ms unless changed.
    int ArrivalWakeUpMilliseconds() const { return arrivalWakeUpMilliseconds_; }
    void SetArrivalWakeUpMilliseconds(int milliseconds) {
        arrivalWakeUpMilliseconds_ = milliseconds;
    }

    // The present devices in list order, and the nodes that gave none.
    std::vector<TJvHidDevice*> Devices() const;
    const std::vector<HidUnusableNode>& UnusableNodes() const { return unusable_; }

    // Input reports a flooding device lost because the program fell behind.
    std::size_t DroppedReportCount() const;
    // Input reports dropped on the reading thread: of no checked-out
    // device, or turned away by the input filter.
    std::size_t FilteredReportCount() const;

private:
    void HidNodeAdded(const QString& name) override;
    void HidNodeRemoved(const QString& name) override;

    // Opens the node and lists its devices; returns the new devices' serials.
    std::vector<std::uint64_t> AddNode(const QString& name, int remainingPermissionRetries);
    void RemoveNode(std::uint64_t nodeSerial);
    // The node's connection ended (the device left, or its server went away).
    void NodeHungUp(std::uint64_t nodeSerial);
    void RetryOpen(const QString& name, int remainingPermissionRetries);
    void CancelPermissionRetry(const QString& name);
    void DeliverReport(std::uint64_t nodeSerial, const QByteArray& report);
    void UpdateAcceptance(HidNodeLink& node);
    void Announce(const std::vector<std::uint64_t>& deviceSerials);
    TJvHidDevice* FindDevice(std::uint64_t serial) const;
    HidNodeLink* FindNode(const QString& name) const;
    void ForgetUnusable(const QString& name);
    void Bury(std::unique_ptr<TJvHidDevice> device);
    void ReleaseBuried();

    std::unique_ptr<HidNodeProvider> provider_;
    std::vector<std::unique_ptr<HidNodeLink>> nodes_;
    std::vector<std::unique_ptr<TJvHidDevice>> devices_;
    std::vector<HidUnusableNode> unusable_;
    // Devices removed while a handler up the stack may still hold them; freed
    // when no callback of this controller is running.
    std::vector<std::unique_ptr<TJvHidDevice>> buried_;
    std::vector<std::unique_ptr<HidNodeLink>> buriedNodes_;
    int callbackDepth_ = 0;
    std::uint64_t nextSerial_ = 1;
    int arrivalWakeUpMilliseconds_ = 100;
    Clock& clock_;
    // A node's next attempt to open it after a refused permission. An entry
    // is stopped, never dropped, so its alarm outlives its own call.
    struct PermissionRetry {
        std::unique_ptr<ClockAlarm> alarm;
        int remaining = 0;
    };
    std::map<QString, PermissionRetry> permissionRetries_;
    // Shared with the reading threads' filters.
    std::shared_ptr<const InputFilter> inputFilter_;
};

} // namespace wgmouse
