#pragma once

#include "platform/hid/device_side_hid_node.h"
#include "platform/hid/usb_hid_gadget.h"

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace wgmouse {

// One HID interface of a USB gadget served through its /dev/hidgN: Plug binds
// the gadget (the host sees a USB device arrive) and opens the interface's
// node, Unplug closes it and unbinds the gadget.
class HidGadgetNode final : public QObject, public DeviceSideHidNode {
    Q_OBJECT

public:
    HidGadgetNode(UsbHidGadget& gadget, int interfaceIndex, QObject* parent = nullptr);
    ~HidGadgetNode() override;

    bool Plug(QString& error) override;
    void Unplug() override;
    bool IsPlugged() const override { return descriptor_ >= 0; }
    bool Send(std::span<const std::uint8_t> report,
              SendWait wait = SendWait::WhileHostBusy) override;
    QString Description() const override;

private:
    void ReadReports();

    UsbHidGadget& gadget_;
    int interfaceIndex_;
    QString nodePath_;
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace wgmouse
