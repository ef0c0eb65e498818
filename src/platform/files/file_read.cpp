#include "platform/files/file_read.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace wgmouse {
namespace {

// Reads at most `limit` bytes; one byte more than the caller accepts is asked
// for so that a longer file is recognised as such.
std::optional<QByteArray> ReadUpTo(const QString& path, std::int64_t limit) {
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Never ask for `limit` bytes at once: that would allocate the whole
    // limit up front, hundreds of megabytes for every small picture.
    constexpr std::int64_t PieceSize = 64 * 1024;
    // Read straight into the result: up to the size the file has (and the
    // byte that tells it is longer), then in pieces if it grew meanwhile.
    QByteArray bytes;
    bytes.reserve(std::min<std::int64_t>(limit, file.size() + 1));
    while (bytes.size() < limit) {
        const std::int64_t had = bytes.size();
        const std::int64_t room = bytes.capacity() - had;
        bytes.resize(had + std::min(room > 0 ? room : PieceSize, limit - had));
        const std::int64_t read = file.read(bytes.data() + had, bytes.size() - had);
        if (read < 0 || file.error() != QFileDevice::NoError) {
            return std::nullopt;
        }
        bytes.resize(had + read);
        if (read == 0) {
            break;
        }
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path, std::int64_t maximumSize) {
    std::optional<QByteArray> bytes = ReadUpTo(path, maximumSize + 1);
    if (!bytes || bytes->size() > maximumSize) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadFileOfExactSize(const QString& path, std::int64_t size) {
    std::optional<QByteArray> bytes = ReadUpTo(path, size + 1);
    if (!bytes || bytes->size() != size) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace wgmouse
