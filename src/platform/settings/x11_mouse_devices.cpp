#include "platform/settings/x11_mouse_devices.h"

// Xlib last: its macros (None, Bool, Status) would rename names of ours.
#include <X11/Xlib.h>
#include <X11/extensions/XI.h>
#include <X11/extensions/XInput.h>

namespace wgmouse {

std::optional<QStringList> XMouseNames(const QString& display) {
    if (display.isEmpty()) {
        return std::nullopt;
    }
    Display* connection = XOpenDisplay(display.toLocal8Bit().constData());
    if (connection == nullptr) {
        return std::nullopt;
    }
    std::optional<QStringList> names;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(connection, INAME, &opcode, &firstEvent, &firstError)) {
        const Atom mouseType = XInternAtom(connection, XI_MOUSE, True);
        int count = 0;
        XDeviceInfo* devices = XListInputDevices(connection, &count);
        names.emplace();
        for (int index = 0; index < count && devices != nullptr; ++index) {
            const XDeviceInfo& device = devices[index];
            const QString name = QString::fromUtf8(device.name != nullptr ? device.name : "");
            if (device.use == IsXExtensionPointer && device.type == mouseType && mouseType != 0 &&
                !name.contains(QLatin1String("XTEST"))) {
                names->append(name);
            }
        }
        if (devices != nullptr) {
            XFreeDeviceList(devices);
        }
    }
    XCloseDisplay(connection);
    return names;
}

} // namespace wgmouse
