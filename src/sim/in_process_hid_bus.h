#pragma once

#include "platform/hid/hid_node_provider.h"
#include "sim/simulated_mouse.h"

#include <QObject>
#include <cstdint>
#include <map>

namespace wgmouse {

class InProcessMouseTransport;

// HID nodes served by mouse models in the same process: what the device
// controller is given in tests, in the benchmark and in `wgmouse --simulate`.
// Plugging and unplugging reach the controller from the event loop, as
// arrivals and removals of real devices do.
class InProcessHidBus final : public QObject, public HidNodeProvider {
    Q_OBJECT

public:
    struct NodeIdentity {
        QString name = QStringLiteral("hidraw0");
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        QByteArray reportDescriptor;
    };

    explicit InProcessHidBus(QObject* parent = nullptr);
    ~InProcessHidBus() override;

    // Plugs `mouse` in as a node; a node of the same name is replaced.
    void Plug(SimulatedMouse& mouse, NodeIdentity identity);
    // Pulls the node out: its connection closes and it leaves the list.
    void Unplug(const QString& name);
    bool IsPlugged(const QString& name) const { return nodes_.count(name) != 0; }

    QStringList PresentNodes() override;
    std::optional<HidNodeInfo> Describe(const QString& name, QString& reason) override;
    HidOpenResult Open(const HidNodeInfo& node) override;
    void Watch(Listener& listener) override { listener_ = &listener; }

private:
    friend class InProcessMouseTransport;

    struct Node {
        NodeIdentity identity;
        SimulatedMouse* mouse = nullptr;
        InProcessMouseTransport* transport = nullptr;
    };

    void Announce(const QString& name, bool added);
    void TransportGone(InProcessMouseTransport* transport);

    std::map<QString, Node> nodes_;
    Listener* listener_ = nullptr;
};

} // namespace wgmouse
