#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace wgmouse {

struct LockAttempt;

// An exclusive advisory lock on a file, held until the object is destroyed or
// the process ends (the system drops it then, so a crashed holder never leaves
// it behind).
class ExclusiveFileLock {
public:
    // Creates the file (rights 0600) when needed and waits up to `timeout` for
    // the lock.
    static LockAttempt Acquire(const QString& path, std::chrono::milliseconds timeout);

    ExclusiveFileLock(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock& operator=(ExclusiveFileLock&& other) noexcept;
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;
    ~ExclusiveFileLock();

private:
    explicit ExclusiveFileLock(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

enum class LockResult {
    Acquired,
    // Another holder kept the lock for the whole wait.
    HeldElsewhere,
    // The lock file could not be opened or locked at all.
    Unavailable,
};

struct LockAttempt {
    LockResult result = LockResult::Unavailable;
    // Set exactly when the result is Acquired.
    std::optional<ExclusiveFileLock> lock;
};

} // namespace wgmouse
