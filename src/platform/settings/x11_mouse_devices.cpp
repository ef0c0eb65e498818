#include "platform/settings/x11_mouse_devices.h"

#include <dlfcn.h>
// Xlib last: its macros (None, Bool, Status) would rename names of ours.
#include <X11/Xlib.h>
#include <X11/extensions/XI.h>
#include <X11/extensions/XInput.h>

namespace wgmouse {
namespace {

// The X input library is loaded when the device list is first wanted (on
// Xfce, when a profile is applied), not with the program: start-up and the
// other desktops load nothing for it.
struct XInputLibrary {
    using ListDevices = XDeviceInfo* (*)(Display*, int*);
    using FreeDevices = void (*)(XDeviceInfo*);
    ListDevices listDevices = nullptr;
    FreeDevices freeDevices = nullptr;
};

const XInputLibrary* LoadXInput() {
    static const XInputLibrary library = [] {
        XInputLibrary loaded;
        if (void* handle = dlopen("libXi.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            loaded.listDevices =
                reinterpret_cast<XInputLibrary::ListDevices>(dlsym(handle, "XListInputDevices"));
            loaded.freeDevices =
                reinterpret_cast<XInputLibrary::FreeDevices>(dlsym(handle, "XFreeDeviceList"));
        }
        return loaded;
    }();
    return library.listDevices != nullptr && library.freeDevices != nullptr ? &library : nullptr;
}

} // namespace

std::optional<QStringList> XMouseNames(const QString& display) {
    const XInputLibrary* xInput = LoadXInput();
    if (display.isEmpty() || xInput == nullptr) {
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
        XDeviceInfo* devices = xInput->listDevices(connection, &count);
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
            xInput->freeDevices(devices);
        }
    }
    XCloseDisplay(connection);
    return names;
}

} // namespace wgmouse
