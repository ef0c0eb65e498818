#include "platform/hid/emulated_root_watcher.h"

#include "platform/hid/sysfs_hid_nodes.h"

#include <QDir>
#include <sys/stat.h>

namespace wgmouse {
namespace {

constexpr int RootPollMilliseconds = 500;

QString DevFolder(const QString& root) {
    return root + QStringLiteral("/dev");
}

} // namespace

EmulatedRootWatcher::EmulatedRootWatcher(QString root, HidNodeProvider::Listener& listener)
    : root_(std::move(root)), listener_(listener) {
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &EmulatedRootWatcher::Rescan);
    rootPoll_.setInterval(RootPollMilliseconds);
    connect(&rootPoll_, &QTimer::timeout, this, &EmulatedRootWatcher::Rescan);
    known_ = Snapshot();
    ArmWatch();
}

QStringList EmulatedRootWatcher::ListNodes(const QString& root) {
    QStringList names;
    const QDir folder(DevFolder(root));
    for (const QString& name :
         folder.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        struct stat status {};
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (IsHidrawName(name) && ::stat(path.constData(), &status) == 0 &&
            S_ISSOCK(status.st_mode)) {
            names.push_back(name);
        }
    }
    SortHidrawNames(names);
    return names;
}

QHash<QString, EmulatedRootWatcher::Identity> EmulatedRootWatcher::Snapshot() const {
    QHash<QString, Identity> present;
    for (const QString& name : ListNodes(root_)) {
        struct stat status {};
        const QByteArray path = QFile::encodeName(DevFolder(root_) + QLatin1Char('/') + name);
        if (::stat(path.constData(), &status) == 0) {
            present.insert(name, Identity{static_cast<std::uint64_t>(status.st_dev),
                                          static_cast<std::uint64_t>(status.st_ino)});
        }
    }
    return present;
}

void EmulatedRootWatcher::Forget(const QString& name) {
    if (known_.remove(name) > 0) {
        // Not from inside the controller's removal of the node.
        QTimer::singleShot(0, this, &EmulatedRootWatcher::Rescan);
    }
}

void EmulatedRootWatcher::ArmWatch() {
    // Watch the dev folder once it exists; until then the root, so that its
    // creation is noticed; and while not even the root exists, look now and
    // then.
    const QString dev = DevFolder(root_);
    const QString wanted = QDir(dev).exists() ? dev : (QDir(root_).exists() ? root_ : QString());
    const QStringList watched = watcher_.directories();
    if (!watched.isEmpty() && watched.front() != wanted) {
        watcher_.removePaths(watched);
    }
    if (!wanted.isEmpty() && watcher_.directories().isEmpty()) {
        watcher_.addPath(wanted);
    }
    if (wanted.isEmpty()) {
        rootPoll_.start();
    } else {
        rootPoll_.stop();
    }
}

void EmulatedRootWatcher::Rescan() {
    ArmWatch();
    // One change at a time, each against a fresh look at the folder: a
    // listener may run the event loop, and so a nested rescan, and every
    // announcement must still be true when it is made.
    for (;;) {
        const QHash<QString, Identity> present = Snapshot();
        QStringList removed;
        for (auto entry = known_.cbegin(); entry != known_.cend(); ++entry) {
            if (present.value(entry.key()) != entry.value() || !present.contains(entry.key())) {
                removed.push_back(entry.key());
            }
        }
        if (!removed.isEmpty()) {
            SortHidrawNames(removed);
            known_.remove(removed.front());
            listener_.HidNodeRemoved(removed.front());
            continue;
        }
        QStringList added;
        for (auto entry = present.cbegin(); entry != present.cend(); ++entry) {
            if (!known_.contains(entry.key())) {
                added.push_back(entry.key());
            }
        }
        if (added.isEmpty()) {
            return;
        }
        SortHidrawNames(added);
        known_.insert(added.front(), present.value(added.front()));
        listener_.HidNodeAdded(added.front());
    }
}

} // namespace wgmouse
