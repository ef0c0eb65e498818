#pragma once

#include "platform/hid/hid_node_provider.h"

#include <QObject>
#include <cstdint>
#include <memory>

namespace wgmouse {

class EmulatedRootWatcher;

// The hidraw nodes of a Linux system, read from sysfs:
// ROOT/sys/class/hidraw/hidrawN/device/uevent gives HID_ID=bus:vendor:product,
// ROOT/sys/class/hidraw/hidrawN/device/report_descriptor the descriptor, and
// ROOT/dev/hidrawN is the node.
//
// On the real system ROOT is empty, the nodes are hidraw device files and
// arrivals come from a udev monitor. With an emulated root, ROOT is a folder,
// every ROOT/dev/hidrawN is a SOCK_SEQPACKET socket carrying one report per
// packet, and arrivals and removals are seen in ROOT/dev. Everything above the
// opening of a node is the same for both.
class SysfsHidNodeProvider final : public HidNodeProvider {
public:
    enum class RootKind { System, Emulated };

    SysfsHidNodeProvider(RootKind kind, QString root);
    ~SysfsHidNodeProvider() override;

    QStringList PresentNodes() override;
    std::optional<HidNodeInfo> Describe(const QString& name, QString& reason) override;
    HidOpenResult Open(const HidNodeInfo& node) override;
    void Watch(Listener& listener) override;
    void NodeHungUp(const QString& name) override;

private:
    RootKind kind_;
    QString root_;
    std::unique_ptr<QObject> watcher_;
    // The watcher above when the root is emulated.
    EmulatedRootWatcher* emulatedWatcher_ = nullptr;
};

// The provider the program uses: the emulated root named by the environment
// variable WGMOUSE_HID_ROOT when it is set, else the system's hidraw devices.
std::unique_ptr<HidNodeProvider> MakeSystemHidNodeProvider();

// Parses the HID_ID line of a uevent file ("HID_ID=0003:0000258A:00001007").
bool ParseHidId(const QByteArray& uevent, std::uint32_t& bus, std::uint16_t& vendorId,
                std::uint16_t& productId);

// True for names of the form hidraw<digits>; orders them by number.
bool IsHidrawName(const QString& name);
void SortHidrawNames(QStringList& names);

} // namespace wgmouse
