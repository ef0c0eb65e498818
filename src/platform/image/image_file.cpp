/*
 * Reads picture files under a size cap, tests whether a path names a regular file, and stamps a
 * file by its size and modification time. The last two treat an empty path as no file.
 */
#include "platform/image/image_file.h"

#include "platform/files/file_read.h"

#include <QDateTime>
#include <QFileInfo>

namespace wgmouse {

std::optional<QByteArray> ReadImageFile(const QString& path) {
    return ReadWholeFile(path, MaximumImageFileSize);
}

bool ImageFileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<FileStamp> ImageFileStamp(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        return std::nullopt;
    }
    // Two stamps are equal only when both the size and the millisecond time match.
    return FileStamp{file.size(), file.lastModified().toMSecsSinceEpoch()};
}

} // namespace wgmouse
