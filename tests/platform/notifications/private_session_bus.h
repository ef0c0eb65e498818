#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace wgmouse::testing {

// A session bus of the test's own (no services started on demand), an X
// server for the notification server to draw on, and dunst when asked for;
// each a real process, ended with the object.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // Empty when the bus did not start; the reason is in Failure().
    QString Address() const { return address_; }
    const QString& Failure() const { return failure_; }
    // A connection of the test to the bus, under `name`.
    QDBusConnection Connect(const QString& name) const;

    // Starts dunst on the bus and returns once it owns the notification
    // service; false (with Failure() set) when it does not.
    bool StartDunst();
    void StopDunst();

private:
    bool StartX();
    bool StartBus();

    QTemporaryDir folder_;
    QProcess x_;
    QProcess bus_;
    std::unique_ptr<QProcess> dunst_;
    QString display_;
    QString address_;
    QString failure_;
};

} // namespace wgmouse::testing
