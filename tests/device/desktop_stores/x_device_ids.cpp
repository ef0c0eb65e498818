// Gives an X input device the "Device Product ID" property the evdev and
// libinput drivers set (vendor, product), so that Xvfb's mouse can stand for
// a real one of chosen IDs in the store tests.
//
//   x_device_ids DEVICE_NAME VENDOR PRODUCT     (DISPLAY names the server)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: x_device_ids DEVICE_NAME VENDOR PRODUCT\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("x_device_ids: no X server\n", stderr);
        return 1;
    }
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    int found = -1;
    for (int index = 0; index < count; ++index) {
        if (std::strcmp(devices[index].name, argv[1]) == 0) {
            found = devices[index].deviceid;
        }
    }
    XIFreeDeviceInfo(devices);
    if (found < 0) {
        std::fprintf(stderr, "x_device_ids: no device '%s'\n", argv[1]);
        return 1;
    }
    // XInput 2 takes 32-bit items as 32-bit integers.
    std::int32_t ids[2] = {static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10)),
                           static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10))};
    XIChangeProperty(display, found, XInternAtom(display, "Device Product ID", False), XA_INTEGER,
                     32, XIPropModeReplace, reinterpret_cast<std::uint8_t*>(ids), 2);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
