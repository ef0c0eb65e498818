/*
 * Reads the tray's connected and unplugged pictures from a folder and puts the one matching the
 * mouse's state on the tray icon.
 */
#include "config_window/tray_icon_pictures.h"

#include <QDir>

namespace wgmouse {

void TrayIconPictures::Load(const QString& programFolder) {
    const QDir folder(programFolder);
    unplugged_.LoadFromFile(folder.filePath(QStringLiteral("IconUnplug.ico")));
    // Only a connected picture that loaded becomes the application icon. The unplugged picture's
    // result is not checked here; its emptiness is checked when the icon is set.
    if (connected_.LoadFromFile(folder.filePath(QStringLiteral("Icon.ico")))) {
        SetApplicationIcon(connected_);
    }
}

void TrayIconPictures::SetTrayIcon(TCoolTrayIcon& tray, MouseConnection state) const {
    if (connected_.Empty()) {
        return;
    }
    // When the unplugged picture is empty, the connected picture is shown for that state as well.
    const bool showUnplugged = state == MouseConnection::Unplugged && !unplugged_.Empty();
    tray.SetIcon(showUnplugged ? unplugged_ : connected_);
    tray.Refresh();
}

} // namespace wgmouse
