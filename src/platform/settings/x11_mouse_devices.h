#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace wgmouse {

// The names of the X server's mice on `display` (extension pointer devices
// of the mouse type; touchpads and the XTEST device left out), or nothing
// when the server cannot be reached, or it or this system has no X input
// extension.
std::optional<QStringList> XMouseNames(const QString& display);

} // namespace wgmouse
