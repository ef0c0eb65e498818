#include "platform/image/image_file.h"

#include <QFile>
#include <QFileInfo>

namespace wgmouse {

std::optional<std::vector<std::uint8_t>> ReadImageFileBytes(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size < 0 || size > MaximumImageFileSize) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(bytes.data()), size) != size) {
        return std::nullopt;
    }
    return bytes;
}

bool ImageFileExists(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile();
}

} // namespace wgmouse
