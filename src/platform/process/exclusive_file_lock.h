#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace wgmouse {

// An exclusive advisory lock on a file, held until the object is destroyed or
// the process ends (the system drops it then, so a crashed holder never leaves
// it behind).
class ExclusiveFileLock {
public:
    // Creates the file (rights 0600) when needed and waits up to `timeout` for
    // the lock. Nothing when the file cannot be opened or the lock stays taken.
    static std::optional<ExclusiveFileLock> Acquire(const QString& path,
                                                    std::chrono::milliseconds timeout);

    ExclusiveFileLock(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock& operator=(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    ~ExclusiveFileLock();

private:
    explicit ExclusiveFileLock(int descriptor) : descriptor(descriptor) {}

    int descriptor = -1;
};

} // namespace wgmouse
