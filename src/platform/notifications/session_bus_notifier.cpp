#include "platform/notifications/session_bus_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QUrl>
#include <QVariantMap>
#include <cstdio>

namespace wgmouse {
namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

// Long enough for a server that is started on demand by the bus; a server
// that takes longer is as good as none, and the slot must not wait forever.
constexpr int CallTimeoutMilliseconds = 10000;

QVariantMap Hints(const DesktopNotification& notification, const QString& desktopEntry) {
    QVariantMap hints;
    // The notification protocol's urgency is a byte.
    hints.insert(QStringLiteral("urgency"),
                 QVariant::fromValue(static_cast<uchar>(notification.urgency)));
    hints.insert(QStringLiteral("desktop-entry"), desktopEntry);
    if (!notification.imagePath.isEmpty()) {
        hints.insert(QStringLiteral("image-path"),
                     QUrl::fromLocalFile(notification.imagePath).toString());
    }
    if (notification.gauge) {
        hints.insert(QStringLiteral("value"), static_cast<int>(*notification.gauge));
    }
    if (notification.onScreenDisplay) {
        // The names servers of on-screen displays group by: the newest one
        // replaces the shown one even without its id.
        const QString tag = desktopEntry + u'-' + notification.slot;
        hints.insert(QStringLiteral("x-canonical-private-synchronous"), tag);
        hints.insert(QStringLiteral("x-dunst-stack-tag"), tag);
        hints.insert(QStringLiteral("transient"), true);
    }
    return hints;
}

} // namespace

SessionBusNotifier::SessionBusNotifier(QDBusConnection connection, QString desktopEntry)
    : connection_(std::move(connection)), desktopEntry_(std::move(desktopEntry)) {
    if (!connection_.isConnected()) {
        return;
    }
    connection_.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                        SLOT(NotificationClosed(uint, uint)));
    // A server that restarts hands out its ids anew: ours mean nothing there.
    auto* watcher = new QDBusServiceWatcher(Service, connection_,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &SessionBusNotifier::ServerChanged);
}

std::uint32_t SessionBusNotifier::ShownId(const QString& slot) const {
    const auto found = slots_.find(slot);
    return found != slots_.end() ? found->second.shownId : 0;
}

void SessionBusNotifier::Show(const DesktopNotification& notification) {
    if (!connection_.isConnected()) {
        TellUnreachableOnce(QStringLiteral("no session bus"));
        return;
    }
    SlotState& state = slots_[notification.slot];
    if (state.callUnanswered) {
        // Sent without the id the answer brings, it would stand beside the
        // one it is meant to replace.
        state.waiting = notification;
        return;
    }
    Send(notification, state);
}

void SessionBusNotifier::Send(const DesktopNotification& notification, SlotState& state) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    call << desktopEntry_ << static_cast<uint>(state.shownId) << desktopEntry_
         << notification.summary << notification.body << QStringList()
         << Hints(notification, desktopEntry_) << static_cast<int>(notification.expireMilliseconds);
    state.callUnanswered = true;
    auto* watcher =
        new QDBusPendingCallWatcher(connection_.asyncCall(call, CallTimeoutMilliseconds), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, slot = notification.slot](QDBusPendingCallWatcher* ended) {
                CallEnded(slot, *ended);
                ended->deleteLater();
            });
}

void SessionBusNotifier::CallEnded(const QString& slot, QDBusPendingCallWatcher& watcher) {
    SlotState& state = slots_[slot];
    state.callUnanswered = false;
    const QDBusPendingReply<uint> reply = watcher;
    if (reply.isError()) {
        state.shownId = 0;
        TellUnreachableOnce(reply.error().message());
    } else {
        state.shownId = reply.value();
    }
    emit Answered(slot, state.shownId);
    if (state.waiting) {
        const DesktopNotification next = *state.waiting;
        state.waiting.reset();
        Send(next, state);
    }
}

void SessionBusNotifier::NotificationClosed(uint id, uint /*reason*/) {
    for (auto& [slot, state] : slots_) {
        if (state.shownId == id && id != 0) {
            state.shownId = 0;
            emit Withdrawn(slot);
        }
    }
}

void SessionBusNotifier::ServerChanged() {
    for (auto& [slot, state] : slots_) {
        if (state.shownId != 0) {
            state.shownId = 0;
            emit Withdrawn(slot);
        }
    }
}

void SessionBusNotifier::TellUnreachableOnce(const QString& reason) {
    if (unreachableTold_) {
        return;
    }
    unreachableTold_ = true;
    // The tray's tooltip still shows the mouse's state; this line only tells
    // why the desktop shows no notifications.
    std::fprintf(stderr, "wgmouse: desktop notifications are not shown: %s\n",
                 reason.toLocal8Bit().constData());
}

} // namespace wgmouse
