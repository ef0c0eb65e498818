#pragma once

// A provider of HID nodes that is plain data: tests plug and unplug nodes,
// make opens fail, feed input reports and read what was written.

#include "platform/hid/hid_node_provider.h"

#include <QMetaObject>
#include <cstdint>
#include <map>
#include <vector>

namespace wgmouse::testing {

class FakeTransport final : public HidTransport {
public:
    void Start(HidTransportListener& listener) override { listener_ = &listener; }
    void Stop() override { listener_ = nullptr; }
    long Write(std::span<const std::uint8_t> report) override {
        if (failWrites) {
            return -1;
        }
        writes.emplace_back(report.begin(), report.end());
        return shortWrites ? static_cast<long>(report.size()) - 1
                           : static_cast<long>(report.size());
    }

    // As the node's reader would: from any thread, here the test's.
    void Emit(const std::vector<std::uint8_t>& report) {
        if (listener_ != nullptr) {
            listener_->ReportArrived(report);
        }
    }
    void Close() {
        if (listener_ != nullptr) {
            listener_->TransportClosed();
        }
    }

    std::vector<std::vector<std::uint8_t>> writes;
    bool failWrites = false;
    bool shortWrites = false;

private:
    HidTransportListener* listener_ = nullptr;
};

class FakeNodeProvider final : public HidNodeProvider {
public:
    struct Node {
        HidNodeInfo info;
        // errno of the next opens, one per attempt; empty = opens succeed.
        std::vector<int> openFailures;
        bool describable = true;
    };

    // The transport handed out for a node, or null; valid while the node is
    // open in the controller.
    FakeTransport* TransportOf(const QString& name) const {
        const auto found = transports_.find(name);
        return found == transports_.end() ? nullptr : found->second;
    }
    int OpenAttempts(const QString& name) const {
        const auto found = openAttempts_.find(name);
        return found == openAttempts_.end() ? 0 : found->second;
    }

    // Adds a node; announced to a watching controller as a real arrival is.
    void Plug(Node node) {
        const QString name = node.info.name;
        nodes_[name] = std::move(node);
        if (listener_ != nullptr) {
            listener_->HidNodeAdded(name);
        }
    }
    void Unplug(const QString& name) {
        nodes_.erase(name);
        transports_.erase(name);
        if (listener_ != nullptr) {
            listener_->HidNodeRemoved(name);
        }
    }

    QStringList PresentNodes() override {
        QStringList names;
        for (const auto& [name, node] : nodes_) {
            names.push_back(name);
        }
        return names;
    }
    std::optional<HidNodeInfo> Describe(const QString& name, QString& reason) override {
        const auto found = nodes_.find(name);
        if (found == nodes_.end() || !found->second.describable) {
            reason = QStringLiteral("no such node");
            return std::nullopt;
        }
        return found->second.info;
    }
    HidOpenResult Open(const HidNodeInfo& info) override {
        ++openAttempts_[info.name];
        Node& node = nodes_.at(info.name);
        if (!node.openFailures.empty()) {
            const int error = node.openFailures.front();
            node.openFailures.erase(node.openFailures.begin());
            return HidOpenResult{nullptr, error, QStringLiteral("refused (%1)").arg(error)};
        }
        auto transport = std::make_unique<FakeTransport>();
        transports_[info.name] = transport.get();
        return HidOpenResult{std::move(transport), 0, {}};
    }
    void Watch(Listener& listener) override { listener_ = &listener; }

private:
    std::map<QString, Node> nodes_;
    std::map<QString, FakeTransport*> transports_;
    std::map<QString, int> openAttempts_;
    Listener* listener_ = nullptr;
};

} // namespace wgmouse::testing
