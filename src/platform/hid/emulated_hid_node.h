#pragma once

#include "platform/hid/device_side_hid_node.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace wgmouse {

// The serving side of one node of an emulated HID root: what a program that
// acts as a device (the mouse emulator, a test) uses. Plug lays out
// ROOT/sys/class/hidraw/NAME/device/{uevent,report_descriptor} and then binds
// the SOCK_SEQPACKET socket ROOT/dev/NAME, which makes the node appear
// already listening; every program that connects is one open of the node.
// Unplug closes the connections and removes the node and its sysfs folder.
class EmulatedHidNode final : public QObject, public DeviceSideHidNode {
    Q_OBJECT

public:
    struct Identity {
        QString root;
        QString name = QStringLiteral("hidraw0");
        std::uint32_t bus = 3; // USB
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        QByteArray reportDescriptor;
    };

    explicit EmulatedHidNode(Identity identity, QObject* parent = nullptr);
    ~EmulatedHidNode() override;

    // False, with `error` set, when the files or the socket cannot be made.
    bool Plug(QString& error) override;
    void Unplug() override;
    bool IsPlugged() const override { return listenDescriptor_ >= 0; }
    // Stops serving and hangs up on every connected program but leaves the
    // node's files in place, as a device program that ends without cleaning
    // up does.
    void Abandon();

    // Sends one input report (report ID first) to every connected program;
    // false when a connection failed or, with SendWait::Never, had no room
    // for it. SendWait::WhileHostBusy, on the main thread: a program whose
    // connection is full is given a moment to read before the report is
    // lost, so what the device answers is not lost to a burst of its own
    // motion. SendWait::Never, from any thread (motion on a thread of its
    // own): a connection that is full loses the report.
    bool Send(std::span<const std::uint8_t> report,
              SendWait wait = SendWait::WhileHostBusy) override;
    QString Description() const override { return NodePath(); }
    int ConnectionCount() const { return static_cast<int>(connections_.size()); }

    const Identity& identity() const { return identity_; }
    QString NodePath() const;
    QString SysfsPath() const;

    // Called when a program connects or disconnects.
    std::function<void()> OnConnectionsChanged;

private:
    struct Connection {
        int descriptor = -1;
        // Owned as a child of the node.
        QSocketNotifier* notifier = nullptr;
    };

    void StopServing();
    bool SendWaitingForRoom(std::span<const std::uint8_t> report);
    bool SendFromAnyThread(std::span<const std::uint8_t> report);
    void AcceptConnections();
    void ReadFrom(int descriptor);
    void Drop(int descriptor);

    Identity identity_;
    int listenDescriptor_ = -1;
    // Held by SendFromAnyThread while it sends, and by the main thread while
    // it adds or closes a connection.
    std::mutex connectionsMutex_;
    QSocketNotifier* listenNotifier_ = nullptr;
    std::vector<Connection> connections_;
};

} // namespace wgmouse
