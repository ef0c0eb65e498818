#pragma once

#include "platform/process/exclusive_file_lock.h"
#include "platform/process/local_message_channel.h"
#include "shell/instance_message.h"
#include "shell/process_wait_report.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace wgmouse {

enum class StartMode {
    // Become the running copy unless one already runs; then ask it to show.
    Run,
    // End the running copy; never become one.
    Destroy,
};

enum class StartOutcome {
    // This copy is the running one; requests of later copies reach the handler.
    FirstInstance,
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

// Keeps the program to one running copy per user. The running copy holds a
// lock file and listens on a local socket, both in the user's private runtime
// folder and named after SingleInstanceSemaphoreName; the system drops the
// lock when a copy dies, so a socket left by a crash is taken over by the next
// start. Later copies ask the running one who it is, then send it the show or
// the exit request.
class SingleInstance {
public:
    using RequestHandler = std::function<void(InstanceRequest)>;

    // How long a later copy waits for the running one. The exit wait and the
    // pause after the show request are what a running copy relies on. A copy
    // shows its tray icon before it builds its window, and answers once that
    // is done: long enough for a start on a busy machine.
    static constexpr std::chrono::milliseconds IdentifyTimeout{5000};
    static constexpr std::chrono::milliseconds ExitWait{2000};
    static constexpr std::chrono::milliseconds PauseAfterShowRequest{200};

    // `runtimeFolder` empty: the user's runtime folder (UserRuntimeFolder).
    explicit SingleInstance(QString runtimeFolder = {}, DebugOutput debugOutput = WriteDebugLine);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Requests arrive through the event loop, never inside the call that
    // received them, like a posted window message.
    void SetRequestHandler(RequestHandler handler);

    StartOutcome Start(StartMode mode);

    // True while this copy is the running one and can be reached.
    bool IsListening() const;
    // True when a running copy of this user listens now (this one or
    // another). It is asked nothing and never ended, so other programs can
    // check whether the program holds the mouse.
    bool RunningCopyListens() const;
    // Stops being the running copy: the socket is closed and the lock dropped.
    void Release();

    // Where the running copy listens; empty when there is no runtime folder.
    QString SocketPath() const;

private:
    // How far a later copy got in reaching the running one.
    enum class ContactState { NoListener, Unidentified, Identified };
    struct Contact;

    StartOutcome DestroyRunningCopy();
    bool RunningCopyHoldsLock() const;
    StartOutcome BecomeRunningCopy(ExclusiveFileLock lock);
    std::optional<QByteArray> AnswerMessage(const QByteArray& frame);
    Contact ContactRunningCopy() const;
    StartOutcome EndRunningCopy(Contact& running);
    StartOutcome AskToShow(Contact& running);

    QString folder;
    DebugOutput debugOutput;
    RequestHandler requestHandler;
    std::optional<ExclusiveFileLock> lock;
    std::unique_ptr<LocalMessageServer> server;
};

// A file name made of the semaphore name: every character other than an ASCII
// letter, digit, '.', '-' or '_' becomes '_'.
QString SocketFileName(const QString& semaphoreName);

} // namespace wgmouse
