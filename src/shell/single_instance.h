#pragma once

#include "config_window/program_instance.h"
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

// Keeps the program to one running copy per user. The running copy holds a
// lock file and listens on a local socket, both in the user's private runtime
// folder and named after SingleInstanceSemaphoreName; the system drops the
// lock when a copy dies, so a socket left by a crash is taken over by the next
// start. Later copies ask the running one who it is, then send it the show or
// the exit request.
class SingleInstance final : public ProgramInstance {
public:
    // How long a later copy waits for the running one. The exit wait and the
    // pause after the show request are what a running copy relies on. A copy
    // shows its tray icon before it builds its window, and answers once that
    // is done: long enough for a start on a busy machine.
    static constexpr std::chrono::milliseconds IdentifyTimeout{5000};
    // A copy asked to end finishes the profile write it is in first; the
    // wait is longer than the longest write, so the mouse is never left half
    // written by the kill.
    static constexpr std::chrono::milliseconds ExitWait{20000};
    static constexpr std::chrono::milliseconds PauseAfterShowRequest{200};

    // `runtimeFolder` empty: the user's runtime folder (UserRuntimeFolder).
    explicit SingleInstance(QString runtimeFolder = {}, DebugOutput debugOutput = WriteDebugLine);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    void SetRequestHandler(RequestHandler handler) override;
    StartOutcome Start(StartMode mode) override;

    // True while this copy is the running one and can be reached.
    bool IsListening() const;
    // True when a running copy of this user listens now (this one or
    // another). It is asked nothing and never ended, so other programs can
    // check whether the program holds the mouse.
    bool RunningCopyListens() const;
    // Stops being the running copy: the socket is closed and the lock dropped.
    void Release() override;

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

    QString folder_;
    DebugOutput debugOutput_;
    RequestHandler requestHandler_;
    std::optional<ExclusiveFileLock> lock_;
    std::unique_ptr<LocalMessageServer> server_;
};

// A file name made of the semaphore name: every character other than an ASCII
// letter, digit, '.', '-' or '_' becomes '_'.
QString SocketFileName(const QString& semaphoreName);

} // namespace wgmouse
