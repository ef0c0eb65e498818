#include "platform/files/file_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace wgmouse {
namespace {

// Reads at most `limit` bytes; one byte more than the caller accepts is asked
// for so that a longer file is recognised as such.
std::optional<QByteArray> ReadUpTo(const QString& path, qint64 limit) {
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Read in pieces: asking for `limit` bytes at once would allocate the
    // whole limit up front, hundreds of megabytes for every small picture.
    constexpr qint64 PieceSize = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(std::min(limit, file.size() + 1));
    while (bytes.size() < limit) {
        const QByteArray piece = file.read(std::min(PieceSize, limit - bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            return std::nullopt;
        }
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path, qint64 maximumSize) {
    std::optional<QByteArray> bytes = ReadUpTo(path, maximumSize + 1);
    if (!bytes || bytes->size() > maximumSize) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadFileOfExactSize(const QString& path, qint64 size) {
    std::optional<QByteArray> bytes = ReadUpTo(path, size + 1);
    if (!bytes || bytes->size() != size) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace wgmouse
