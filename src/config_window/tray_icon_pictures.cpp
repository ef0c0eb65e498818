#include "config_window/tray_icon_pictures.h"

#include <QDir>

namespace wgmouse {

void TrayIconPictures::Load(const QString& programFolder) {
    const QDir folder(programFolder);
    unplugged.LoadFromFile(folder.filePath(QStringLiteral("IconUnplug.ico")));
    if (connected.LoadFromFile(folder.filePath(QStringLiteral("Icon.ico")))) {
        SetApplicationIcon(connected);
    }
}

void TrayIconPictures::SetTrayIcon(TCoolTrayIcon& tray, MouseConnection state) const {
    if (connected.Empty()) {
        return;
    }
    const bool showUnplugged = state == MouseConnection::Unplugged && !unplugged.Empty();
    tray.SetIcon(showUnplugged ? unplugged : connected);
    tray.Refresh();
}

} // namespace wgmouse
