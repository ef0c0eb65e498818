#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace wgmouse {

// What became of a read: the bytes, no file of that name at all, or a file
// that is there but could not be read (no rights, an input/output error, too
// many open files, a symbolic link whose target is missing, not a regular
// file). Only a missing file may be created in its place; one that failed may
// hold the user's data and reads again once its volume is back.
enum class FileReadStatus { Read, Missing, Failed };

struct FileRead {
    FileReadStatus status = FileReadStatus::Failed;
    QByteArray bytes; // when Read: the first `limit` bytes at most
};

// Reads at most `limit` bytes of the regular file at `path`; a caller that
// asks for one byte more than it accepts learns that a file is longer.
FileRead ReadFileUpTo(const QString& path, std::int64_t limit);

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
