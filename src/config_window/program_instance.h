#pragma once

// What the main window's start-up needs of the program's running copies. The
// program entry passes in the real meeting point of copies; the window never
// knows how copies find each other.

#include <functional>

namespace wgmouse {

// The one ordinary argument the program looks at.
enum class StartWord {
    None,
    // End the running copy, then end.
    Destroy,
    // Do not open the configuration window when the mouse first arrives.
    Hide,
};

enum class StartMode {
    // Become the running copy unless one already runs; then ask it to show.
    Run,
    // End the running copy; never become one.
    Destroy,
};

enum class StartOutcome {
    // This copy is the running one; requests of later copies reach the handler.
    FirstInstance,
    // Nothing could mark this copy as the running one (no private runtime
    // folder, no lock): it may run, but another copy could run beside it.
    Unguarded,
    // A copy already runs and was asked to show its window; end this one.
    ShowRequested,
    // The running copy was asked to end and has ended or was killed; end this one.
    RunningCopyEnded,
    // Destroy mode and no copy runs; end this one.
    NoneRunning,
    // A copy holds the instance or listens but did not say who it is (it may
    // still be starting); end this one without asking anything of it.
    RunningCopyNotReached,
};

// What the running copy is asked to do by a later copy.
enum class InstanceRequest { Exit, Show };

// Keeps the program to one running copy per user.
class ProgramInstance {
public:
    using RequestHandler = std::function<void(InstanceRequest)>;

    virtual ~ProgramInstance() = default;

    // Requests arrive through the event loop, never inside the call that
    // received them, like a posted window message.
    virtual void SetRequestHandler(RequestHandler handler) = 0;
    virtual StartOutcome Start(StartMode mode) = 0;
    // Stops being the running copy.
    virtual void Release() = 0;

protected:
    ProgramInstance() = default;
    ProgramInstance(const ProgramInstance&) = default;
    ProgramInstance& operator=(const ProgramInstance&) = default;
};

} // namespace wgmouse
