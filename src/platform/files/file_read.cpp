#include "platform/files/file_read.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wgmouse {
namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

// Reads up to `limit` bytes into `bytes`; false on an error of the read.
bool ReadInto(int descriptor, std::int64_t limit, std::int64_t sizeHint, QByteArray& bytes) {
    // Never ask for `limit` bytes at once: that would allocate the whole
    // limit up front, hundreds of megabytes for every small picture.
    constexpr std::int64_t PieceSize = 64 * 1024;
    // Read straight into the result: up to the size the file has (and the
    // byte that tells it is longer), then in pieces if it grew meanwhile.
    bytes.reserve(std::min<std::int64_t>(limit, sizeHint + 1));
    while (bytes.size() < limit) {
        const std::int64_t had = bytes.size();
        const std::int64_t room = bytes.capacity() - had;
        bytes.resize(had + std::min(room > 0 ? room : PieceSize, limit - had));
        const ssize_t received =
            read(descriptor, bytes.data() + had, static_cast<std::size_t>(bytes.size() - had));
        if (received < 0 && errno == EINTR) {
            bytes.resize(had);
            continue;
        }
        if (received < 0) {
            return false;
        }
        bytes.resize(had + received);
        if (received == 0) {
            break;
        }
    }
    return true;
}

std::optional<QByteArray> BytesOf(FileRead read) {
    if (read.status != FileReadStatus::Read) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

} // namespace

FileRead ReadFileUpTo(const QString& path, std::int64_t limit) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (name.isEmpty() || lstat(name.constData(), &entry) != 0) {
        return {errno == ENOENT && !name.isEmpty() ? FileReadStatus::Missing
                                                   : FileReadStatus::Failed,
                {}};
    }
    // Not blocking: a pipe in the file's place must not stop the program.
    const Descriptor file(open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {FileReadStatus::Failed, {}};
    }
    FileRead result{FileReadStatus::Read, {}};
    if (!ReadInto(file.Get(), limit, status.st_size, result.bytes)) {
        return {FileReadStatus::Failed, {}};
    }
    return result;
}

std::optional<QByteArray> ReadWholeFile(const QString& path, std::int64_t maximumSize) {
    std::optional<QByteArray> bytes = BytesOf(ReadFileUpTo(path, maximumSize + 1));
    if (!bytes || bytes->size() > maximumSize) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> ReadFileOfExactSize(const QString& path, std::int64_t size) {
    std::optional<QByteArray> bytes = BytesOf(ReadFileUpTo(path, size + 1));
    if (!bytes || bytes->size() != size) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace wgmouse
