/*
 * Watches udev's netlink stream for hidraw devices and turns each add or remove event into a
 * listener call carrying the node's name, such as hidraw3. The constructor sets up the udev
 * context, the monitor and a read notifier, in that order. ReceiveEvents runs from the event loop
 * whenever the monitor's socket is readable.
 */
#include "platform/hid/udev_hid_monitor.h"

#include <cstring>
#include <libudev.h>

namespace wgmouse {

UdevHidMonitor::UdevHidMonitor(HidNodeProvider::Listener& listener) : listener_(listener) {
    udev_ = udev_new();
    if (udev_ == nullptr) {
        return;
    }
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // If any setup step fails, the constructor returns early without a notifier, so IsWatching
    // reports false and no events are delivered.
    if (monitor_ == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        return;
    }
    const int descriptor = udev_monitor_get_fd(monitor_);
    if (descriptor < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &UdevHidMonitor::ReceiveEvents);
}

UdevHidMonitor::~UdevHidMonitor() {
    // The notifier watching the monitor's descriptor is destroyed before the monitor behind that
    // descriptor is released.
    notifier_.reset();
    if (monitor_ != nullptr) {
        udev_monitor_unref(monitor_);
    }
    if (udev_ != nullptr) {
        udev_unref(udev_);
    }
}

void UdevHidMonitor::ReceiveEvents() {
    // The monitor's socket is non-blocking: take every event that is waiting.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        const char* name = udev_device_get_sysname(device);
        const QString nodeName = QString::fromUtf8(name != nullptr ? name : "");
        const bool added = action != nullptr && std::strcmp(action, "add") == 0;
        const bool removed = action != nullptr && std::strcmp(action, "remove") == 0;
        udev_device_unref(device);
        // A handler may run the event loop; the device is released first.
        if (added) {
            listener_.HidNodeAdded(nodeName);
        } else if (removed) {
            listener_.HidNodeRemoved(nodeName);
        }
    }
}

} // namespace wgmouse
