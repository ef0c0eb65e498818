/*
 * Saves a damaged file's bytes beside it by reading the whole file and writing the copy
 * atomically, readable by its owner alone by default.
 */
#include "platform/files/damaged_copy.h"

#include "platform/files/atomic_file.h"
#include "platform/files/file_read.h"

#include <QFileInfo>

namespace wgmouse {

QString DamagedCopyPath(const QString& path) {
    return path + QStringLiteral(".damaged");
}

std::optional<QString> KeepDamagedCopy(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    // A file that cannot be read, or is larger than ReadWholeFile's default 16 MiB, gets no copy.
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    const QString copy = DamagedCopyPath(path);
    if (!bytes || !WriteFileAtomically(copy, *bytes)) {
        return std::nullopt;
    }
    return copy;
}

} // namespace wgmouse
