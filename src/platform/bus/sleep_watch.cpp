/*
 * Subscribes to logind's PrepareForSleep signal on the system bus and, once subscribed, asks
 * logind for a delay inhibitor, whose file descriptor is kept in inhibitor_. When the signal
 * reports that sleep is starting, the goingToSleep handler runs and is expected to call
 * ReadyToSleep, which drops the descriptor; with no handler the descriptor is dropped at once.
 * When the signal reports resume, a new inhibitor is requested before the resumed handler runs.
 * The request is asynchronous, so inhibitor_ stays empty until logind's reply comes through the
 * event loop.
 */
#include "platform/bus/sleep_watch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace wgmouse {

namespace {

const QString LoginService = QStringLiteral("org.freedesktop.login1");
const QString LoginPath = QStringLiteral("/org/freedesktop/login1");
const QString LoginManager = QStringLiteral("org.freedesktop.login1.Manager");
// Limit for the Inhibit call; a reply that is late or fails is treated like a refusal and leaves
// no inhibitor.
constexpr int CallTimeoutMilliseconds = 2000;

} // namespace

SleepWatch::SleepWatch(Handlers handlers) : handlers_(std::move(handlers)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return;
    }
    // following_ records whether the subscription succeeded, so the destructor disconnects only
    // what was connected and no inhibitor is taken without the signal.
    following_ =
        bus.connect(LoginService, LoginPath, LoginManager, QStringLiteral("PrepareForSleep"), this,
                    SLOT(OnPrepareForSleep(bool)));
    if (following_) {
        TakeInhibitor();
    }
}

SleepWatch::~SleepWatch() {
    if (following_) {
        QDBusConnection::systemBus().disconnect(LoginService, LoginPath, LoginManager,
                                                QStringLiteral("PrepareForSleep"), this,
                                                SLOT(OnPrepareForSleep(bool)));
    }
}

void SleepWatch::TakeInhibitor() {
    QDBusMessage call = QDBusMessage::createMethodCall(LoginService, LoginPath, LoginManager,
                                                       QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("wgmouse")
         << QStringLiteral("Finishing a profile write to the mouse") << QStringLiteral("delay");
    // Asked without waiting: the answer comes through the event loop.
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::systemBus().asyncCall(call, CallTimeoutMilliseconds), this);
    // The watcher is a child of this, and this is the connection's context, so the lambda cannot
    // run after SleepWatch has been destroyed.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
                // Without the inhibitor the signal still comes; the machine
                // just does not wait for a write to end.
                if (reply.isValid()) {
                    inhibitor_ = reply.value();
                }
                finished->deleteLater();
            });
}

void SleepWatch::ReadyToSleep() {
    // Closing the descriptor releases the inhibitor.
    inhibitor_ = QDBusUnixFileDescriptor();
}

void SleepWatch::OnPrepareForSleep(bool start) {
    if (start) {
        if (handlers_.goingToSleep) {
            handlers_.goingToSleep();
        } else {
            ReadyToSleep();
        }
        return;
    }
    // ReadyToSleep released the previous inhibitor before sleep, so a fresh one is needed for the
    // next suspend.
    TakeInhibitor();
    if (handlers_.resumed) {
        handlers_.resumed();
    }
}

} // namespace wgmouse
