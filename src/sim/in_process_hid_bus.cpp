/*
 * Serves simulated mice as HID nodes, kept in a map by name, and opens each one as an
 * InProcessMouseTransport that links the model and the controller's listener directly. The bus
 * owns the node records, and the caller owns the transport returned by Open. Each side clears its
 * pointer to the other when it goes: Unplug and the bus destructor call Close, and the transport
 * destructor calls TransportGone. Arrivals and removals reach the listener through queued calls,
 * so they land on a later turn of the event loop.
 */
#include "sim/in_process_hid_bus.h"

#include <QMetaObject>
#include <cerrno>

namespace wgmouse {

// The open node of an in-process mouse: writes go straight to the model; its
// answers and reports go to the controller's listener like those a reader
// thread hands over.
class InProcessMouseTransport final : public HidTransport, public MouseEndpoint {
public:
    InProcessMouseTransport(InProcessHidBus& bus, QString name, SimulatedMouse& mouse)
        : bus_(&bus), name_(std::move(name)), mouse_(&mouse) {}

    // Stop detaches the mouse first. The bus is told only if it is still known, because Close
    // clears bus_ once the node has been pulled.
    ~InProcessMouseTransport() override {
        Stop();
        if (bus_ != nullptr) {
            bus_->TransportGone(this);
        }
    }

    // Becoming the mouse's endpoint is what lets the model send input reports through
    // SendInputReport. A transport whose node was already pulled has no mouse, so starting it
    // connects nothing.
    void Start(HidTransportListener& listener) override {
        listener_ = &listener;
        if (mouse_ != nullptr) {
            mouse_->SetEndpoint(this);
        }
    }

    void Stop() override {
        listener_ = nullptr;
        DetachMouse();
    }

    // Once the mouse is detached, writes fail with -1. Otherwise the whole report counts as
    // written.
    long Write(std::span<const std::uint8_t> report) override {
        if (mouse_ == nullptr) {
            return -1;
        }
        mouse_->ReceiveOutputReport(report);
        return static_cast<long>(report.size());
    }

    void SendInputReport(std::span<const std::uint8_t> report) override {
        if (listener_ != nullptr) {
            listener_->ReportArrived(report);
        }
    }

    // Unplug erases this node and calls Close on this transport, so the program sees the
    // connection close as if the device had been pulled.
    void Disappear() override {
        if (bus_ != nullptr) {
            bus_->Unplug(name_);
        }
    }

    // The node was pulled: the program sees its connection close.
    void Close() {
        DetachMouse();
        // Clearing bus_ keeps the destructor from reporting to a bus whose node record is already
        // erased.
        bus_ = nullptr;
        if (listener_ != nullptr) {
            listener_->TransportClosed();
        }
    }

private:
    void DetachMouse() {
        if (mouse_ != nullptr) {
            mouse_->ReleaseEndpoint(this);
            mouse_ = nullptr;
        }
    }

    InProcessHidBus* bus_;
    QString name_;
    SimulatedMouse* mouse_;
    HidTransportListener* listener_ = nullptr;
};

InProcessHidBus::InProcessHidBus(QObject* parent) : QObject(parent) {}

InProcessHidBus::~InProcessHidBus() {
    for (auto& [name, node] : nodes_) {
        if (node.transport != nullptr) {
            node.transport->Close();
        }
    }
}

void InProcessHidBus::Plug(SimulatedMouse& mouse, NodeIdentity identity) {
    const QString name = identity.name;
    // A node of the same name is unplugged first, so the old connection closes and its removal is
    // announced before the new arrival.
    if (nodes_.count(name) != 0) {
        Unplug(name);
    }
    nodes_[name] = Node{std::move(identity), &mouse, nullptr};
    Announce(name, true);
}

void InProcessHidBus::Unplug(const QString& name) {
    const auto found = nodes_.find(name);
    if (found == nodes_.end()) {
        return;
    }
    // The pointer is taken before the record is erased, so Close runs with the node already out of
    // the list.
    InProcessMouseTransport* transport = found->second.transport;
    nodes_.erase(found);
    if (transport != nullptr) {
        transport->Close();
    }
    Announce(name, false);
}

void InProcessHidBus::Announce(const QString& name, bool added) {
    // A queued call delivers the change on the event loop even when Plug or Unplug is called from
    // inside a listener callback. The lambda captures the name by value, so it does not depend on
    // the caller's string.
    QMetaObject::invokeMethod(
        this,
        [this, name, added] {
            // listener_ is read when the call runs, not when it was queued, so a listener set by
            // Watch after Plug still hears of the node.
            if (listener_ == nullptr) {
                return;
            }
            if (added) {
                listener_->HidNodeAdded(name);
            } else {
                listener_->HidNodeRemoved(name);
            }
        },
        Qt::QueuedConnection);
}

void InProcessHidBus::TransportGone(InProcessMouseTransport* transport) {
    for (auto& [name, node] : nodes_) {
        if (node.transport == transport) {
            node.transport = nullptr;
        }
    }
}

QStringList InProcessHidBus::PresentNodes() {
    QStringList names;
    for (const auto& [name, node] : nodes_) {
        names.push_back(name);
    }
    return names;
}

std::optional<HidNodeInfo> InProcessHidBus::Describe(const QString& name, QString& reason) {
    const auto found = nodes_.find(name);
    if (found == nodes_.end()) {
        reason = QStringLiteral("not plugged in");
        return std::nullopt;
    }
    const NodeIdentity& identity = found->second.identity;
    HidNodeInfo info;
    info.name = name;
    info.devicePath = QStringLiteral("sim:") + name;
    info.bus = 3;
    info.vendorId = identity.vendorId;
    info.productId = identity.productId;
    info.reportDescriptor = identity.reportDescriptor;
    return info;
}

HidOpenResult InProcessHidBus::Open(const HidNodeInfo& info) {
    const auto found = nodes_.find(info.name);
    if (found == nodes_.end()) {
        return HidOpenResult{nullptr, ENODEV, QStringLiteral("not plugged in")};
    }
    if (found->second.transport != nullptr) {
        // One program, one open: a second open would take the mouse's answers.
        return HidOpenResult{nullptr, EBUSY, QStringLiteral("already open")};
    }
    auto transport =
        std::make_unique<InProcessMouseTransport>(*this, info.name, *found->second.mouse);
    // The bus keeps only a plain pointer. When the caller destroys the transport, TransportGone
    // clears that pointer, and a new Open is allowed again.
    found->second.transport = transport.get();
    return HidOpenResult{std::move(transport), 0, {}};
}

} // namespace wgmouse
