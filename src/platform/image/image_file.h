#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace wgmouse {

// Skin pictures are small; a file larger than this is not a picture we draw.
constexpr std::int64_t MaximumImageFileSize = std::int64_t{256} << 20;

// The whole content of a picture file, or nothing when it is missing,
// unreadable or larger than MaximumImageFileSize.
std::optional<QByteArray> ReadImageFile(const QString& path);

// Whether path names an existing regular file.
bool ImageFileExists(const QString& path);

// What tells one version of a file from the next: its size and the time it
// was last written.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modifiedMilliseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of an existing regular file, or nothing.
std::optional<FileStamp> ImageFileStamp(const QString& path);

inline std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace wgmouse
