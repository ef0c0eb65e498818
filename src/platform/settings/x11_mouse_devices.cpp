#include "platform/settings/x11_mouse_devices.h"

#include <cstdint>
#include <dlfcn.h>
#include <type_traits>
// Xlib last: its macros (None, Bool, Status) would rename names of ours.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>

namespace wgmouse {
namespace {

// The X input library is loaded when the device list is first wanted (on
// Xfce, when a profile is applied), not with the program: start-up and the
// other desktops load nothing for it.
// Xlib's item count and bytes, as XIGetProperty takes them (checked below).
using XItemCount = std::uint64_t;
using XBytes = std::uint8_t*;

struct XInputLibrary {
    using ListDevices = XDeviceInfo* (*)(Display*, int*);
    using FreeDevices = void (*)(XDeviceInfo*);
    using GetProperty = Status (*)(Display*, int, Atom, long, long, Bool, Atom, Atom*, int*,
                                   XItemCount*, XItemCount*, XBytes*);
    ListDevices listDevices = nullptr;
    FreeDevices freeDevices = nullptr;
    GetProperty getProperty = nullptr;
};
static_assert(std::is_same_v<XInputLibrary::GetProperty, decltype(&XIGetProperty)>);

const XInputLibrary* LoadXInput() {
    static const XInputLibrary library = [] {
        XInputLibrary loaded;
        if (void* handle = dlopen("libXi.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            loaded.listDevices =
                reinterpret_cast<XInputLibrary::ListDevices>(dlsym(handle, "XListInputDevices"));
            loaded.freeDevices =
                reinterpret_cast<XInputLibrary::FreeDevices>(dlsym(handle, "XFreeDeviceList"));
            loaded.getProperty =
                reinterpret_cast<XInputLibrary::GetProperty>(dlsym(handle, "XIGetProperty"));
        }
        return loaded;
    }();
    return library.listDevices != nullptr && library.freeDevices != nullptr &&
                   library.getProperty != nullptr
               ? &library
               : nullptr;
}

// The vendor and product IDs the device's driver gives it; nothing for a
// device without them (virtual devices, Xvfb's own).
std::optional<PointerDeviceId> DeviceIds(const XInputLibrary& xInput, Display* connection,
                                         XID device, Atom productIdProperty) {
    Atom type = 0;
    int format = 0;
    XItemCount count = 0;
    XItemCount remaining = 0;
    XBytes data = nullptr;
    std::optional<PointerDeviceId> ids;
    if (xInput.getProperty(connection, static_cast<int>(device), productIdProperty, 0, 2, False,
                           XA_INTEGER, &type, &format, &count, &remaining, &data) == Success &&
        type == XA_INTEGER && format == 32 && count == 2 && data != nullptr) {
        // Unlike the core protocol's properties, XInput 2 hands 32-bit items
        // over as 32-bit integers.
        const auto* values = reinterpret_cast<const std::int32_t*>(data);
        ids = PointerDeviceId{static_cast<std::uint16_t>(values[0]),
                              static_cast<std::uint16_t>(values[1])};
    }
    if (data != nullptr) {
        XFree(data);
    }
    return ids;
}

} // namespace

std::optional<QStringList> XMouseNames(const QString& display, PointerDeviceId mouse) {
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
        const Atom productIdProperty = XInternAtom(connection, "Device Product ID", True);
        int count = 0;
        XDeviceInfo* devices = xInput->listDevices(connection, &count);
        names.emplace();
        for (int index = 0; index < count && devices != nullptr; ++index) {
            const XDeviceInfo& device = devices[index];
            const QString name = QString::fromUtf8(device.name != nullptr ? device.name : "");
            if (device.use == IsXExtensionPointer && device.type == mouseType && mouseType != 0 &&
                productIdProperty != 0 &&
                DeviceIds(*xInput, connection, device.id, productIdProperty) == mouse) {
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
