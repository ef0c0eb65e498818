/*
 * Takes an exclusive flock on a lock file, retrying every RetryPause until the timeout, and hands
 * the open descriptor to a move-only owner. Closing that descriptor, in the destructor or in a
 * move assignment, releases the lock.
 */
#include "platform/process/exclusive_file_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace wgmouse {

namespace {
constexpr std::chrono::milliseconds RetryPause{10};
}

LockAttempt ExclusiveFileLock::Acquire(const QString& path, std::chrono::milliseconds timeout) {
    // O_NOFOLLOW makes the open fail when the path is a symbolic link, and O_CLOEXEC keeps the
    // descriptor from passing to programs started with exec.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return {LockResult::Unavailable, std::nullopt};
    }
    // Owning the descriptor from here on closes it on each early return below.
    ExclusiveFileLock lock(descriptor);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Only EWOULDBLOCK (held elsewhere) and EINTR are retried. With a zero timeout, the first
        // busy try already returns HeldElsewhere.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return {LockResult::Unavailable, std::nullopt};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return {LockResult::HeldElsewhere, std::nullopt};
        }
        std::this_thread::sleep_for(RetryPause);
    }
    return {LockResult::Acquired, std::move(lock)};
}

ExclusiveFileLock::ExclusiveFileLock(ExclusiveFileLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

ExclusiveFileLock& ExclusiveFileLock::operator=(ExclusiveFileLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ExclusiveFileLock::~ExclusiveFileLock() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

} // namespace wgmouse
