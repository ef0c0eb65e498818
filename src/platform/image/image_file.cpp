#include "platform/image/image_file.h"

#include "platform/files/file_read.h"

#include <QFileInfo>

namespace wgmouse {

std::optional<QByteArray> ReadImageFile(const QString& path) {
    return ReadWholeFile(path, MaximumImageFileSize);
}

bool ImageFileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace wgmouse
