#pragma once

#include "platform/process/exclusive_file_lock.h"

#include <QString>
#include <chrono>
#include <optional>

namespace wgmouse {

// The one writer of the receiver among this user's processes: the running
// program holds this claim for its whole run, wgmousectl while it opens the
// receiver itself. Two writers on one node would interleave their commands
// and take each other's answers. A file lock in the user's private runtime
// folder; the system drops it when its holder dies.
class ReceiverClaim {
public:
    // The longest a writer keeps the receiver for one command of wgmousectl:
    // a whole write with every answer late.
    static constexpr std::chrono::milliseconds LongestHold{20000};

    // Waits up to `wait` for the claim; nothing when another process kept it
    // that long or there is no private runtime folder (`why` says which).
    static std::optional<ExclusiveFileLock> Take(std::chrono::milliseconds wait, QString& why);
    // Empty when there is no private runtime folder.
    static QString LockPath();
};

} // namespace wgmouse
