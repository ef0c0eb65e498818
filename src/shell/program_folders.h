#pragma once

#include "platform/files/app_paths.h"

#include <QString>

namespace wgmouse {

// Where the tray icon files "Icon.ico" and "IconUnplug.ico" are: beside the
// executable in a portable folder, in the shared data folder (the skins
// folder's parent) when installed. Ends with '/'.
QString IconFolder(const AppPaths& paths);

} // namespace wgmouse
