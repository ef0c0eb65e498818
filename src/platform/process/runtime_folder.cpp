/*
 * Finds a folder only the current user may use: XDG_RUNTIME_DIR first, otherwise one created in
 * the temporary folder. Both candidates pass the same ownership and rights check.
 */
#include "platform/process/runtime_folder.h"

#include "platform/process/process_handle.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace wgmouse {

bool IsPrivateFolder(const QString& path) {
    struct stat status {};
    // lstat does not follow a symbolic link, so a link to a private folder fails the directory
    // test.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        return false;
    }
    return S_ISDIR(status.st_mode) && status.st_uid == CurrentUserId() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::optional<QString> UserRuntimeFolder() {
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(fromEnvironment) && IsPrivateFolder(fromEnvironment)) {
        return QDir::cleanPath(fromEnvironment);
    }
    const QString created =
        QDir::tempPath() + QStringLiteral("/wgmouse-") + QString::number(CurrentUserId());
    // An existing entry is accepted here and checked next, so a folder another user made, or one
    // with wider rights, is refused. For example, user 1000 with a temporary folder of /tmp gets
    // /tmp/wgmouse-1000.
    if (::mkdir(QFile::encodeName(created).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    if (!IsPrivateFolder(created)) {
        return std::nullopt;
    }
    return created;
}

} // namespace wgmouse
