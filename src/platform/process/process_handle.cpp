/*
 * Wraps a Linux process file descriptor. Open turns a process id into a descriptor bound to that
 * process, WaitForEnd polls the descriptor until it becomes readable or the deadline passes, and
 * Terminate sends SIGKILL through the descriptor rather than the id. Handles are move-only and
 * close their descriptor when destroyed.
 */
#include "platform/process/process_handle.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace wgmouse {

ProcessId CurrentProcessId() {
    return ::getpid();
}

UserId CurrentUserId() {
    // The effective user id, which IsPrivateFolder and the socket peer check compare against.
    return ::geteuid();
}

std::optional<ProcessHandle> ProcessHandle::Open(ProcessId id) {
    // Zero and negative ids never name a single process, so they are refused before any system
    // call.
    if (id <= 0) {
        return std::nullopt;
    }
    // A process file descriptor stays bound to this very process, which a
    // plain id does not once the process has ended and been reaped.
    const long descriptor = ::syscall(SYS_pidfd_open, static_cast<pid_t>(id), 0U);
    if (descriptor < 0) {
        return std::nullopt;
    }
    return ProcessHandle(id, static_cast<int>(descriptor));
}

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept
    : id_(other.id_), descriptor_(std::exchange(other.descriptor_, -1)) {}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        id_ = other.id_;
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ProcessHandle::~ProcessHandle() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

ProcessWaitOutcome ProcessHandle::WaitForEnd(std::chrono::milliseconds timeout) const {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // The remaining time is recomputed on each pass, so a poll interrupted by a signal resumes
        // with what is left rather than the full timeout. A passed deadline gives 0, which is one
        // check that does not block.
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{descriptor_, POLLIN, 0};
        // The descriptor becomes readable when the process ends.
        const int ready =
            ::poll(&watched, 1, static_cast<int>(std::max<long>(0, remaining.count())));
        if (ready > 0) {
            return {ProcessWaitResult::Ended, 0};
        }
        if (ready == 0) {
            return {ProcessWaitResult::TimedOut, 0};
        }
        if (errno != EINTR) {
            return {ProcessWaitResult::Failed, errno};
        }
    }
}

bool ProcessHandle::Terminate() const {
    if (::syscall(SYS_pidfd_send_signal, descriptor_, SIGKILL, nullptr, 0U) == 0) {
        return true;
    }
    // ESRCH means the process has already ended, and that also counts as success.
    return errno == ESRCH;
}

QString SystemErrorText(int error) {
    return qt_error_string(error);
}

} // namespace wgmouse
