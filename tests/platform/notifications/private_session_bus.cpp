/*
 * Starts a headless X server, then a private dbus-daemon whose configuration is written into a
 * temporary folder, and on request a dunst process pointed at both. The constructor runs StartX
 * and runs StartBus only when X came up, so address_ stays empty and failure_ names the first step
 * that failed. StartDunst relies on display_ and address_ from those two steps; it watches the
 * notification name on its own named connection and returns once that name is owned. The
 * destructor stops dunst first, drops the watch connection, then ends the bus and the X server in
 * that order.
 */
#include "private_session_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QSignalSpy>

namespace wgmouse::testing {
namespace {

// Generous: the machine may be busy building; the waits end at the event.
constexpr int StartTimeoutMilliseconds = 30000;

// No service directories: a name nobody owns stays unowned, as on a desktop
// without a notification server.
constexpr char BusConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");

// The first line a process writes to its standard output.
QString FirstLine(QProcess& process) {
    QByteArray output;
    // Reads until a newline has arrived; waitForReadyRead returns false when the process has ended
    // or failed to start, so a dead process yields whatever was read, often nothing.
    while (!output.contains('\n') && process.waitForReadyRead(StartTimeoutMilliseconds)) {
        output += process.readAllStandardOutput();
    }
    // Keeps only the first line, and trimmed drops the newline and spaces: "99\n" gives "99".
    return QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
}

} // namespace

PrivateSessionBus::PrivateSessionBus() {
    // The bus is started only after X, so one failure stops the chain and leaves Address() empty
    // for the fixture to report.
    if (StartX()) {
        StartBus();
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    StopDunst();
    // The same connection name StartDunst opens; it is removed before the bus it points at goes
    // away.
    QDBusConnection::disconnectFromBus(QStringLiteral("private-session-bus-watch"));
    // Each process gets up to the timeout to exit after terminate, the bus before the X server.
    for (QProcess* process : {&bus_, &x_}) {
        process->terminate();
        process->waitForFinished(StartTimeoutMilliseconds);
    }
}

bool PrivateSessionBus::StartX() {
    x_.setProgram(QStringLiteral("Xvfb"));
    // The server picks a free display and writes its number.
    x_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
    // Standard error is discarded so only the display number reaches the pipe.
    x_.setStandardErrorFile(QProcess::nullDevice());
    x_.start();
    const QString number = FirstLine(x_);
    if (number.isEmpty()) {
        failure_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    // A number "99" becomes ":99", later handed to dunst as DISPLAY.
    display_ = u':' + number;
    return true;
}

bool PrivateSessionBus::StartBus() {
    const QString configPath = folder_.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(QString::fromLatin1(BusConfiguration).arg(folder_.path()).toUtf8()) < 0) {
        failure_ = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    config.close();
    bus_.setProgram(QStringLiteral("dbus-daemon"));
    // --nofork keeps the daemon a direct child so terminate reaches it; --print-address=1 writes
    // its address to standard output.
    bus_.setArguments({QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
    bus_.setStandardErrorFile(QProcess::nullDevice());
    bus_.start();
    address_ = FirstLine(bus_);
    if (address_.isEmpty()) {
        failure_ = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    return true;
}

QDBusConnection PrivateSessionBus::Connect(const QString& name) const {
    // Qt reuses an existing connection of the same name, so each caller role uses its own name.
    return QDBusConnection::connectToBus(address_, name);
}

bool PrivateSessionBus::StartDunst() {
    const QString configPath = folder_.filePath(QStringLiteral("dunstrc"));
    QFile config(configPath);
    // The file is created and left empty, so dunst runs on its defaults instead of any other
    // configuration.
    if (!config.open(QIODevice::WriteOnly)) {
        failure_ = QStringLiteral("cannot write dunstrc");
        return false;
    }
    config.close();
    QDBusConnection watch = Connect(QStringLiteral("private-session-bus-watch"));
    // Watcher and spy exist before dunst starts, so a registration that happens right after start
    // is still recorded.
    QDBusServiceWatcher watcher(NotificationService, watch,
                                QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);

    dunst_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    // Nothing of the user's own configuration.
    environment.insert(QStringLiteral("HOME"), folder_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder_.path());
    // Without the Wayland variable dunst has only the Xvfb display to draw on.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    dunst_->setProcessEnvironment(environment);
    dunst_->setProgram(QStringLiteral("dunst"));
    dunst_->setArguments({QStringLiteral("-config"), configPath});
    // Merged channels let the failure message below include what dunst wrote to its error output.
    dunst_->setProcessChannelMode(QProcess::MergedChannels);
    dunst_->start();
    // A name that is already owned passes without waiting, since wait only returns for a signal
    // emitted after it is called.
    if (!watch.interface()->isServiceRegistered(NotificationService) &&
        !registered.wait(StartTimeoutMilliseconds)) {
        failure_ = QStringLiteral("dunst did not take the notification service: ") +
                   QString::fromLocal8Bit(dunst_->readAll());
        return false;
    }
    return true;
}

void PrivateSessionBus::StopDunst() {
    // Does nothing when dunst was never started or already stopped, so a test and the destructor
    // may both call it.
    if (dunst_) {
        dunst_->terminate();
        dunst_->waitForFinished(StartTimeoutMilliseconds);
        dunst_.reset();
    }
}

} // namespace wgmouse::testing
