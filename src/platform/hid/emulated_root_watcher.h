#pragma once

#include "platform/hid/hid_node_provider.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>
#include <cstdint>

namespace wgmouse {

// Sees nodes of an emulated HID root come and go by watching ROOT/dev. A node
// counts as new when its name is new or the file behind the name was replaced
// (another socket bound under the same name), so a stale socket left behind by
// a program that ended is not announced again and again. A replacement that
// reuses the old file's inode looks unchanged; the hang-up of the connection
// to the old node tells of it instead (Forget).
class EmulatedRootWatcher final : public QObject {
    Q_OBJECT

public:
    EmulatedRootWatcher(QString root, HidNodeProvider::Listener& listener);

    // The sockets present in ROOT/dev now, as hidraw names in number order.
    static QStringList ListNodes(const QString& root);

    // The connection to this node ended: whatever stands under the name now
    // is looked at afresh, soon, and announced when it is there.
    void Forget(const QString& name);

private:
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const Identity&) const = default;
    };

    void Rescan();
    void ArmWatch();
    QHash<QString, Identity> Snapshot() const;

    QString root_;
    HidNodeProvider::Listener& listener_;
    QFileSystemWatcher watcher_;
    // Used only while ROOT itself does not exist yet.
    QTimer rootPoll_;
    QHash<QString, Identity> known_;
};

} // namespace wgmouse
