#include "platform/files/owner_only_folder.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace wgmouse {
namespace {

bool IsFolder(const QByteArray& path) {
    struct stat status {};
    return stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Exists(const QByteArray& path) {
    struct stat status {};
    return lstat(path.constData(), &status) == 0;
}

// The folder above an absolute, cleaned path; empty above the root.
QByteArray ParentOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0) {
        return slash == 0 && path.size() > 1 ? QByteArrayLiteral("/") : QByteArray();
    }
    return path.left(slash);
}

} // namespace

bool MakeOwnerOnlyFolder(const QString& path, MissingParents parents) {
    const QString cleaned = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray encoded = QFile::encodeName(cleaned);
    if (IsFolder(encoded)) {
        return true;
    }
    // The missing folders, from `path` up to the first that exists; then
    // each is made from the top down with the owner's rights alone (mkdir's
    // mode is masked by the umask, which may only take more).
    QList<QByteArray> missing{encoded};
    if (parents == MissingParents::Create) {
        for (QByteArray above = ParentOf(encoded); !above.isEmpty() && !Exists(above);
             above = ParentOf(above)) {
            missing.prepend(above);
        }
    }
    for (const QByteArray& folder : missing) {
        if (mkdir(folder.constData(), S_IRWXU) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return IsFolder(encoded);
}

bool RestrictFolderToOwner(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    if (stat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid()) {
        return false;
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
        return true;
    }
    return chmod(encoded.constData(), status.st_mode & S_IRWXU) == 0;
}

} // namespace wgmouse
