#pragma once

#include "platform/hid/device_side_hid_node.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace wgmouse {

// A kernel HID device made from user space through /dev/uhid (needs root).
// The kernel binds hid-generic to it and makes a hidraw node whose parent HID
// device is named BUS:VID:PID.N, as for a device on that bus.
class UhidDevice final : public QObject, public DeviceSideHidNode {
    Q_OBJECT

public:
    struct Identity {
        QString name;
        std::uint16_t bus = 3; // USB
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        QByteArray reportDescriptor;
    };

    explicit UhidDevice(Identity identity, QObject* parent = nullptr);
    ~UhidDevice() override;

    bool Plug(QString& error) override;
    void Unplug() override;
    bool IsPlugged() const override { return descriptor_ >= 0; }
    bool Send(std::span<const std::uint8_t> report,
              SendWait wait = SendWait::WhileHostBusy) override;
    QString Description() const override;

private:
    void ReadEvents();
    bool WriteEvent(const void* event, std::size_t size);

    Identity identity_;
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace wgmouse
