#include "device_session.h"

#include "platform/hid/sysfs_hid_nodes.h"
#include "platform/settings/desktop_mouse_settings.h"
#include "shell/single_instance.h"

#include <QCoreApplication>

namespace wgmouse::ctl {

DeviceSession::DeviceSession() {
    // Device work needs an event loop; wgmousectl makes its application
    // object only for the commands that talk to devices.
    if (QCoreApplication::instance() == nullptr) {
        application_ = std::make_unique<QCoreApplication>(arguments_.count, arguments_.values);
    }
}

DeviceSession::~DeviceSession() = default;

std::unique_ptr<DeviceSession> DeviceSession::Open(CommandOutput& output, DesktopSettings desktop,
                                                   StoreAccess access) {
    std::unique_ptr<DeviceSession> session(new DeviceSession);
    // The running tray program has the receiver; commands of a second program
    // would interleave with its own and take its answers.
    if (SingleInstance().RunningCopyListens()) {
        output.error << "wgmousectl: wgmouse is running and holds the mouse; end it first "
                        "(its tray menu \"Exit\", or `wgmouse Destroy`)\n";
        return nullptr;
    }
    session->store_ = OpenStore(output, access);
    if (!session->store_) {
        return nullptr;
    }
    if (desktop == DesktopSettings::Applied) {
        session->mouseSettings_ = MakeDesktopMouseSettings(
            ReceiverPointerDevice(session->store_->Settings()),
            session->store_->Paths().ProgramFolder() + QLatin1String(DesktopOriginalsFileName));
    } else {
        session->mouseSettings_ = std::make_unique<NoSystemMouseSettings>();
    }
    session->hidCtrl_ = std::make_unique<TJvHidDeviceController>(MakeSystemHidNodeProvider());
    session->link_ = std::make_unique<DeviceLink>(*session->hidCtrl_, *session->store_,
                                                  *session->mouseSettings_, SystemClock());
    return session;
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

QString HexWord(int value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString PermissionHint() {
    return QStringLiteral("install the udev rule of wgmouse (packaging/) so that your user may "
                          "open the receiver, then plug it in again");
}

} // namespace wgmouse::ctl
