#pragma once

#include "platform/settings/system_mouse_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace wgmouse {

// The names of the X server's mice on `display` that are `mouse`'s devices
// (extension pointer devices of the mouse type whose "Device Product ID"
// property, set by the evdev and libinput drivers, holds its IDs), or
// nothing when the server cannot be reached, or it or this system has no X
// input extension.
std::optional<QStringList> XMouseNames(const QString& display, PointerDeviceId mouse);

} // namespace wgmouse
