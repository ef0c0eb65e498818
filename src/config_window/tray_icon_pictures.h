#pragma once

#include "platform/tray/cool_tray_icon.h"
#include "platform/tray/tray_icon_image.h"

#include <QString>

namespace wgmouse {

enum class MouseConnection { Connected, Unplugged };

// The two pictures of the tray icon, read once at start from the program
// folder: "Icon.ico" while the mouse is connected, "IconUnplug.ico" while it
// is not. A missing file leaves its picture empty.
class TrayIconPictures {
public:
    // Reads the files that exist; a usable "Icon.ico" also becomes the icon
    // of the program's windows.
    void Load(const QString& programFolder);

    const TIcon& ConnectedIcon() const { return connected_; }
    const TIcon& UnpluggedIcon() const { return unplugged_; }

    // Puts the picture for `state` on the tray icon. Without a connected
    // picture the tray keeps the icon it has in every state, and without an
    // unplugged one the connected picture serves for both.
    void SetTrayIcon(TCoolTrayIcon& tray, MouseConnection state) const;

private:
    TIcon connected_;
    TIcon unplugged_;
};

} // namespace wgmouse
