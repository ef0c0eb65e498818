#pragma once

#include "platform/hid/hid_device.h"

namespace wgmouse {

// The state the parts of the device link share.
struct DeviceLinkState {
    // The configuration interface of the mouse while it is checked out.
    TJvHidDevice* MouseDevice = nullptr;
    // HID events are ignored until the link's owner is ready for them (the
    // program's start-up has succeeded) and again once it stops.
    bool listening = false;

    bool MouseUsable() const {
        return MouseDevice != nullptr && MouseDevice->IsPluggedIn() && MouseDevice->IsCheckedOut();
    }
};

} // namespace wgmouse
