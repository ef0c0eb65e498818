#pragma once

#include "platform/hid/hid_node_provider.h"

#include <QObject>
#include <QSocketNotifier>
#include <memory>

struct udev;
struct udev_monitor;

namespace wgmouse {

// Hears hidraw nodes arrive and leave through a udev monitor (subsystem
// "hidraw"). The events come after udev has applied its rules, so a node's
// access rights are normally in place when "add" is announced.
class UdevHidMonitor final : public QObject {
    Q_OBJECT

public:
    explicit UdevHidMonitor(HidNodeProvider::Listener& listener);
    ~UdevHidMonitor() override;

    bool IsWatching() const { return notifier_ != nullptr; }

private:
    void ReceiveEvents();

    HidNodeProvider::Listener& listener_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace wgmouse
