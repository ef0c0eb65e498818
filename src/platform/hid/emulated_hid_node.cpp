#include "platform/hid/emulated_hid_node.h"

#include "platform/files/atomic_file.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace wgmouse {
namespace {

constexpr int ListenBacklog = 8;
constexpr std::size_t PacketBufferSize = 16384;
// How long a report may wait for a reader whose connection is full.
constexpr int FullConnectionWaitMilliseconds = 250;

// False when the connection failed; a report a slow reader had no room for
// within the wait is lost, as with a real device, and counts as sent.
bool SendWaitingBriefly(int descriptor, std::span<const std::uint8_t> report) {
    for (int attempt = 0;; ++attempt) {
        if (::send(descriptor, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT) >= 0) {
            return true;
        }
        if (errno == EINTR) {
            continue;
        }
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || attempt > 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        pollfd writable{descriptor, POLLOUT, 0};
        static_cast<void>(::poll(&writable, 1, FullConnectionWaitMilliseconds));
    }
}

QString UeventText(const EmulatedHidNode::Identity& identity) {
    const QString id = QStringLiteral("%1:%2:%3")
                           .arg(identity.bus, 4, 16, QLatin1Char('0'))
                           .arg(identity.vendorId, 8, 16, QLatin1Char('0'))
                           .arg(identity.productId, 8, 16, QLatin1Char('0'))
                           .toUpper();
    return QStringLiteral("DRIVER=hid-generic\nHID_ID=") + id +
           QStringLiteral("\nHID_NAME=Emulated HID device\n");
}

// A notifier may be the one whose signal is being handled; it goes once
// control is back in the event loop.
void Retire(QSocketNotifier*& notifier) {
    if (notifier != nullptr) {
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }
}

} // namespace

EmulatedHidNode::EmulatedHidNode(Identity identity, QObject* parent)
    : QObject(parent), identity_(std::move(identity)) {}

EmulatedHidNode::~EmulatedHidNode() {
    Unplug();
}

QString EmulatedHidNode::NodePath() const {
    return identity_.root + QStringLiteral("/dev/") + identity_.name;
}

QString EmulatedHidNode::SysfsPath() const {
    return identity_.root + QStringLiteral("/sys/class/hidraw/") + identity_.name;
}

bool EmulatedHidNode::Plug(QString& error) {
    if (IsPlugged()) {
        return true;
    }
    const QString deviceFolder = SysfsPath() + QStringLiteral("/device");
    if (!QDir().mkpath(deviceFolder) || !QDir().mkpath(identity_.root + QStringLiteral("/dev"))) {
        error = QStringLiteral("cannot create the folders of ") + identity_.root;
        return false;
    }
    // Readable by all, as the kernel's own attributes are.
    if (!WriteFileAtomically(deviceFolder + QStringLiteral("/uevent"),
                             UeventText(identity_).toUtf8(), NewFileAccess::Shared) ||
        !WriteFileAtomically(deviceFolder + QStringLiteral("/report_descriptor"),
                             identity_.reportDescriptor, NewFileAccess::Shared)) {
        error = QStringLiteral("cannot write the files of ") + deviceFolder;
        return false;
    }
    // The socket is bound and listening under a name the watchers of the root
    // ignore, and only then renamed into place, so that a program seeing the
    // node appear can connect at once, as to a device file.
    const QByteArray path = QFile::encodeName(NodePath());
    const QByteArray staging = QFile::encodeName(identity_.root + QStringLiteral("/dev/.") +
                                                 identity_.name + QStringLiteral(".binding-")) +
                               QByteArray::number(::getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(staging.size()) >= sizeof address.sun_path) {
        error = QStringLiteral("socket path too long: ") + NodePath();
        return false;
    }
    std::memcpy(address.sun_path, staging.constData(), staging.size());
    ::unlink(staging.constData());
    const int descriptor = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // A socket left by an emulator that ended is replaced by the rename.
    if (descriptor < 0 ||
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 ||
        ::listen(descriptor, ListenBacklog) < 0 ||
        ::rename(staging.constData(), path.constData()) < 0) {
        error = QStringLiteral("cannot serve ") + NodePath() + QStringLiteral(": ") +
                QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(staging.constData());
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return false;
    }
    listenDescriptor_ = descriptor;
    listenNotifier_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this,
            &EmulatedHidNode::AcceptConnections);
    return true;
}

void EmulatedHidNode::Unplug() {
    if (!IsPlugged()) {
        return;
    }
    // The node disappears first, as a device file does when a device leaves;
    // then the open connections see their peer close.
    ::unlink(QFile::encodeName(NodePath()).constData());
    StopServing();
    QDir(SysfsPath()).removeRecursively();
}

void EmulatedHidNode::Abandon() {
    StopServing();
}

void EmulatedHidNode::StopServing() {
    if (listenDescriptor_ >= 0) {
        Retire(listenNotifier_);
        ::close(listenDescriptor_);
        listenDescriptor_ = -1;
    }
    if (connections_.empty()) {
        return;
    }
    {
        const std::lock_guard lock(connectionsMutex_);
        for (Connection& connection : connections_) {
            Retire(connection.notifier);
            ::close(connection.descriptor);
        }
        connections_.clear();
    }
    if (OnConnectionsChanged) {
        OnConnectionsChanged();
    }
}

bool EmulatedHidNode::Send(std::span<const std::uint8_t> report, SendWait wait) {
    return wait == SendWait::Never ? SendFromAnyThread(report) : SendWaitingForRoom(report);
}

bool EmulatedHidNode::SendWaitingForRoom(std::span<const std::uint8_t> report) {
    std::vector<int> failed;
    for (const Connection& connection : connections_) {
        if (!SendWaitingBriefly(connection.descriptor, report)) {
            failed.push_back(connection.descriptor);
        }
    }
    for (const int descriptor : failed) {
        Drop(descriptor);
    }
    return failed.empty();
}

bool EmulatedHidNode::SendFromAnyThread(std::span<const std::uint8_t> report) {
    const std::lock_guard lock(connectionsMutex_);
    bool allTook = true;
    for (const Connection& connection : connections_) {
        // A failed connection is dropped by the main thread when it reads
        // from it and finds it closed.
        allTook = ::send(connection.descriptor, report.data(), report.size(),
                         MSG_NOSIGNAL | MSG_DONTWAIT) >= 0 &&
                  allTook;
    }
    return allTook;
}

void EmulatedHidNode::AcceptConnections() {
    bool changed = false;
    for (;;) {
        const int descriptor =
            ::accept4(listenDescriptor_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            break;
        }
        Connection connection;
        connection.descriptor = descriptor;
        connection.notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(connection.notifier, &QSocketNotifier::activated, this,
                [this, descriptor] { ReadFrom(descriptor); });
        const std::lock_guard lock(connectionsMutex_);
        connections_.push_back(std::move(connection));
        changed = true;
    }
    if (changed && OnConnectionsChanged) {
        OnConnectionsChanged();
    }
}

void EmulatedHidNode::ReadFrom(int descriptor) {
    std::array<std::uint8_t, PacketBufferSize> buffer{};
    for (;;) {
        const ssize_t received = ::recv(descriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (received > 0) {
            if (OnOutputReport) {
                OnOutputReport(std::span<const std::uint8_t>(buffer.data(), received));
            }
            // The handler may have unplugged the node.
            const bool stillOpen = std::any_of(connections_.begin(), connections_.end(),
                                               [descriptor](const Connection& connection) {
                                                   return connection.descriptor == descriptor;
                                               });
            if (!stillOpen) {
                return;
            }
            continue;
        }
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return;
        }
        Drop(descriptor);
        return;
    }
}

void EmulatedHidNode::Drop(int descriptor) {
    const auto found = std::find_if(
        connections_.begin(), connections_.end(),
        [descriptor](const Connection& connection) { return connection.descriptor == descriptor; });
    if (found == connections_.end()) {
        return;
    }
    {
        const std::lock_guard lock(connectionsMutex_);
        Retire(found->notifier);
        ::close(found->descriptor);
        connections_.erase(found);
    }
    if (OnConnectionsChanged) {
        OnConnectionsChanged();
    }
}

} // namespace wgmouse
