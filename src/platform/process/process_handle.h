#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>

namespace wgmouse {

using ProcessId = std::int64_t;
using UserId = std::uint32_t;

ProcessId CurrentProcessId();
UserId CurrentUserId();

enum class ProcessWaitResult { Ended, TimedOut, Failed };

struct ProcessWaitOutcome {
    ProcessWaitResult result = ProcessWaitResult::Failed;
    // The system's error number when the wait itself failed.
    int error = 0;
};

// An open handle on another process. It keeps referring to the process it was
// opened on even after that process ends and its id is given to a new one, so
// waiting for it and ending it can never reach an unrelated process.
class ProcessHandle {
public:
    // Nothing when no process has this id or the system refuses the handle;
    // errno then tells why.
    static std::optional<ProcessHandle> Open(ProcessId id);

    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    ~ProcessHandle();

    ProcessId Id() const { return id_; }

    // Returns Ended as soon as the process has ended, TimedOut when it still
    // runs after `timeout`.
    ProcessWaitOutcome WaitForEnd(std::chrono::milliseconds timeout) const;

    // Ends the process at once; it gets no chance to refuse. True when the
    // process was told to end or had already ended.
    bool Terminate() const;

private:
    ProcessHandle(ProcessId id, int descriptor) : id_(id), descriptor_(descriptor) {}

    ProcessId id_ = 0;
    int descriptor_ = -1;
};

// The system's own description of an error number.
QString SystemErrorText(int error);

} // namespace wgmouse
