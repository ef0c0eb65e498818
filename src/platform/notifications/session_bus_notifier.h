#pragma once

#include "platform/notifications/desktop_notification.h"

#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <map>

class QDBusPendingCallWatcher;

namespace wgmouse {

// The desktop notification service (org.freedesktop.Notifications) on the
// session bus. Every call is asynchronous, so a slow or hung server never
// stops the interface. Each slot remembers the id the server gave its last
// notification and replaces it; an id the server closed, or a server that
// went away, is forgotten, so the next notification of that slot is a new
// one. While a slot's call is unanswered, only the newest notification of
// that slot waits, and it goes out with the answer's id. Without a server
// (or a bus) notifications are dropped, with one line on standard error for
// the whole run.
class SessionBusNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT

public:
    // `desktopEntry` names the program's .desktop file and its icon.
    explicit SessionBusNotifier(QDBusConnection connection,
                                QString desktopEntry = QStringLiteral("wgmouse"));

    void Show(const DesktopNotification& notification) override;

    // The id the server gave the slot's notification on screen; 0 for none.
    std::uint32_t ShownId(const QString& slot) const;

signals:
    // A Notify call of `slot` was answered: shown with `id`, or refused (0).
    void Answered(const QString& slot, std::uint32_t id);
    // The slot's notification left the screen (closed by the user, expired,
    // or its server went away): the next one of the slot is a new one.
    void Withdrawn(const QString& slot);

private slots:
    // The bus matches the signal's arguments by the toolkit's own type name.
    void NotificationClosed(uint id, uint reason);
    void ServerChanged();

private:
    struct SlotState {
        std::uint32_t shownId = 0;
        bool callUnanswered = false;
        std::optional<DesktopNotification> waiting;
    };

    void Send(const DesktopNotification& notification, SlotState& state);
    void CallEnded(const QString& slot, QDBusPendingCallWatcher& watcher);
    void TellUnreachableOnce(const QString& reason);

    QDBusConnection connection_;
    QString desktopEntry_;
    std::map<QString, SlotState> slots_;
    bool unreachableTold_ = false;
};

} // namespace wgmouse
