#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace wgmouse {

// The whole content of a regular file, or nothing when it cannot be opened or
// read. Files larger than `maximumSize` bytes count as unreadable, so a stray
// huge file never lands in memory.
std::optional<QByteArray> ReadWholeFile(const QString& path,
                                        std::int64_t maximumSize = 16 * 1024 * 1024);

// The content of a regular file whose size is exactly `size` bytes; nothing for
// a missing, unreadable, shorter or longer file. Fixed-size records are stored
// this way, and a file of any other length is not one of them.
std::optional<QByteArray> ReadFileOfExactSize(const QString& path, std::int64_t size);

} // namespace wgmouse
