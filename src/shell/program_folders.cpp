/*
 * Picks the tray icons' folder from the kind of install.
 */
#include "shell/program_folders.h"

#include <QDir>

namespace wgmouse {

QString IconFolder(const AppPaths& paths) {
    if (paths.Kind() == InstallKind::Portable) {
        return paths.ExecutableFolder();
    }
    // Example: skins folder "/usr/share/wgmouse/skins/" plus ".." cleans to "/usr/share/wgmouse",
    // then '/' is added.
    return QDir::cleanPath(paths.SkinsFolder() + QStringLiteral("..")) + u'/';
}

} // namespace wgmouse
