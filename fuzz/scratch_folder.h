#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace wgmouse::fuzz {

// A folder for the files one input is written to. Every file the program saves
// is flushed to the disk before it replaces the old one; in a memory-backed
// folder that costs nothing, so the fuzzer runs hundreds of times faster there.
inline std::unique_ptr<QTemporaryDir> MakeScratchFolder() {
    const QString memoryBacked = QStringLiteral("/dev/shm");
    if (QDir(memoryBacked).exists()) {
        auto folder = std::make_unique<QTemporaryDir>(memoryBacked + "/wgmouse-fuzz-XXXXXX");
        if (folder->isValid()) {
            return folder;
        }
    }
    return std::make_unique<QTemporaryDir>();
}

} // namespace wgmouse::fuzz
