#include "device_session.h"

#include "bus_service/mouse_service_names.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "platform/settings/desktop_mouse_settings.h"
#include "profiles/receiver_pointer_device.h"
#include "shell/receiver_claim.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace wgmouse::ctl {

DeviceSession::DeviceSession() {
    // Device work needs an event loop; wgmousectl makes its application
    // object only for the commands that talk to devices.
    if (QCoreApplication::instance() == nullptr) {
        application_ = std::make_unique<QCoreApplication>(arguments_.count, arguments_.values);
    }
}

DeviceSession::~DeviceSession() = default;

std::unique_ptr<DeviceSession> DeviceSession::Open(CommandOutput& output, SessionKind kind) {
    std::unique_ptr<DeviceSession> session(new DeviceSession);
    // The running tray program has the receiver; commands of a second program
    // would interleave with its own and take its answers.
    session->program_ = FindRunningProgram();
    if (session->program_) {
        kind = SessionKind::ListenOnly;
    } else if (SingleInstance().RunningCopyListens()) {
        output.error << "wgmousectl: wgmouse is running and holds the mouse, but it cannot be "
                        "reached on the session bus; end it first (its tray menu \"Exit\", or "
                        "`wgmouse Destroy`)\n";
        return nullptr;
    } else if (kind == SessionKind::Writing) {
        // Only a writer needs the receiver to itself; listening beside
        // another process takes nothing from it.
        QString why;
        session->receiverClaim_ = ReceiverClaim::Take(ReceiverClaim::LongestHold, why);
        if (!session->receiverClaim_) {
            output.error << "wgmousectl: the mouse is not free: " << why << Qt::endl;
            return nullptr;
        }
    }
    const bool writing = kind == SessionKind::Writing;
    session->store_ = OpenStore(output, writing ? StoreAccess::Repair : StoreAccess::ReadOnly);
    if (!session->store_) {
        return nullptr;
    }
    session->hidCtrl_ =
        std::make_unique<TJvHidDeviceController>(MakeSystemHidNodeProvider(), SystemClock());
    session->link_ = std::make_unique<DeviceLink>(*session->hidCtrl_, session->store_->Settings(),
                                                  SystemClock());
    if (writing) {
        session->mouseSettings_ = MakeDesktopMouseSettings(
            ReceiverPointerDevice(session->store_->Settings()),
            session->store_->Paths().ProgramFolder() + QLatin1String(DesktopOriginalsFileName));
        session->sync_ = std::make_unique<ProfileSync>(*session->link_, *session->store_,
                                                       *session->mouseSettings_, SystemClock());
    }
    return session;
}

std::unique_ptr<ProgramOnBus> DeviceSession::FindRunningProgram() {
    if (std::unique_ptr<ProgramOnBus> program = ProgramOnBus::Find()) {
        return program;
    }
    // A program that is starting holds its lock and listens on its socket
    // just before it comes onto the bus.
    if (!ProgramOnBus::BusReachable() || !SingleInstance().RunningCopyListens()) {
        return nullptr;
    }
    bool appeared = false;
    bool late = false;
    const QDBusServiceWatcher watcher(QString::fromLatin1(MouseServiceName),
                                      QDBusConnection::sessionBus(),
                                      QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered,
                     [&appeared] { appeared = true; });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&late] { late = true; });
    deadline.start(ProgramAppearsWithin);
    // The name may have come between the first look and the watcher.
    if (std::unique_ptr<ProgramOnBus> program = ProgramOnBus::Find()) {
        return program;
    }
    RunEventsUntil([&] { return appeared || late; });
    return ProgramOnBus::Find();
}

void DeviceSession::RunEventsUntil(const std::function<bool()>& done) {
    // The tool's own event loop: each pass sleeps until something happens.
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

QString DeviceSession::HidRootDescription() {
    const QString root = qEnvironmentVariable("WGMOUSE_HID_ROOT");
    return root.isEmpty() ? QStringLiteral("/sys/class/hidraw")
                          : QStringLiteral("the emulated root %1").arg(root);
}

QString PermissionHint() {
    return QStringLiteral("install the udev rule of wgmouse (packaging/) so that your user may "
                          "open the receiver, then plug it in again");
}

} // namespace wgmouse::ctl
