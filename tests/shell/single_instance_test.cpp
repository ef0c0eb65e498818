/*
 * Tests the single-instance guard by starting real copies of a helper test program, each with
 * XDG_RUNTIME_DIR set to a fresh temporary folder so the socket lives there. Copy runs one process
 * and collects its standard output as trimmed lines. A running copy prints listening once it
 * accepts requests, and show or exit when a request arrives. Later copies run to their end and are
 * judged by their outcome line, while some tests talk to the socket directly with
 * LocalMessageClient.
 */
#include "platform/process/local_message_channel.h"
#include "qt_printers.h"
#include "shell/single_instance.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace wgmouse {
namespace {

using std::chrono::milliseconds;

// Generous bounds that only a broken program reaches.
// Longer than the wait before a copy that does not end is killed.
constexpr int ProcessTimeout = 15000 + static_cast<int>(SingleInstance::ExitWait.count());

// One copy of the test program (see single_instance_test_copy.cpp), its
// standard output read line by line.
class Copy {
public:
    // The copy inherits this process's environment with only XDG_RUNTIME_DIR replaced. start does
    // not wait, so output is collected later by the wait methods.
    Copy(const QString& runtimeFolder, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(WGMOUSE_TEST_COPY), arguments);
    }
    // A copy left running by a failed test is killed and reaped here, so it cannot outlive the
    // test.
    ~Copy() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Waits until the copy has written `line`; true when it did.
    bool WaitForLine(const QString& line) {
        // lines keeps everything read so far, so a line printed earlier matches at once; tests
        // clear lines before waiting for a line that may repeat. A read wait that times out
        // returns false.
        while (!lines.contains(line)) {
            if (!process.waitForReadyRead(ProcessTimeout)) {
                return false;
            }
            ReadLines();
        }
        return true;
    }

    // The last lines are read after the end, so nothing printed just before exit is lost.
    bool WaitForEnd() {
        const bool ended = process.waitForFinished(ProcessTimeout);
        ReadLines();
        return ended;
    }

    QStringList lines;
    QProcess process;

private:
    // Only whole lines are taken; a partial line stays buffered until its newline arrives.
    void ReadLines() {
        while (process.canReadLine()) {
            lines.append(QString::fromLocal8Bit(process.readLine()).trimmed());
        }
    }
};

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime_.isValid()); }

    // Copies are held by unique_ptr, so the returned reference stays valid when the vector grows.
    Copy& StartCopy(const QStringList& arguments = {}) {
        copies_.push_back(std::make_unique<Copy>(runtime_.path(), arguments));
        return *copies_.back();
    }

    // The running copy, listening for requests.
    Copy& StartRunningCopy(const QStringList& arguments = {}) {
        Copy& running = StartCopy(arguments);
        // A failed wait is recorded, but the test goes on.
        EXPECT_TRUE(running.WaitForLine(QStringLiteral("listening")));
        return running;
    }

    // A later copy that runs to its end; returns its lines.
    QStringList RunLaterCopy(const QStringList& arguments) {
        Copy& later = StartCopy(arguments);
        EXPECT_TRUE(later.WaitForEnd());
        EXPECT_EQ(later.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(later.process.exitCode(), 0);
        return later.lines;
    }

    QString StandardErrorOf(Copy& copy) {
        return QString::fromLocal8Bit(copy.process.readAllStandardError());
    }

    // Builds an unstarted guard over the same folder only to learn where the socket file lives.
    QString SocketPath() const { return SingleInstance(runtime_.path()).SocketPath(); }

    QTemporaryDir runtime_;
    std::vector<std::unique_ptr<Copy>> copies_;
};

TEST_F(SingleInstanceTest, firstCopyBecomesTheRunningCopy) {
    Copy& running = StartRunningCopy();
    // Start's outcome is printed before listening, so it is the first line.
    EXPECT_EQ(running.lines.first(), QStringLiteral("outcome FirstInstance"));
    EXPECT_TRUE(QFile::exists(SocketPath()));
}

// One running copy serves every later copy in turn. Its lines are cleared each time, so each wait
// needs a fresh show.
TEST_F(SingleInstanceTest, laterCopyAsksTheRunningCopyToShowAndEnds) {
    // Whatever the later copy's arguments, unless it is exactly "Destroy".
    const QStringList argumentLists[] = {
        {},
        {QStringLiteral("Hide")},
        {QStringLiteral("hide")},
        {QStringLiteral("destroy")},
        {QStringLiteral("Destroy"), QStringLiteral("Hide")},
        {QStringLiteral("--simulate")},
    };
    Copy& running = StartRunningCopy();
    for (const QStringList& arguments : argumentLists) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        running.lines.clear();
        EXPECT_EQ(RunLaterCopy(arguments), QStringList{QStringLiteral("outcome ShowRequested")});
        EXPECT_TRUE(running.WaitForLine(QStringLiteral("show")));
    }
    EXPECT_EQ(running.process.state(), QProcess::Running);
}

// Each stranger fails the marker check, so the running copy must neither show nor exit; only the
// final marked request may produce a line.
TEST_F(SingleInstanceTest, requestWithoutTheInstanceMarkerIsIgnored) {
    Copy& running = StartRunningCopy();
    running.lines.clear();
    LocalMessageClient client(InstanceMessageSize);
    ASSERT_TRUE(client.Connect(SocketPath(), milliseconds(ProcessTimeout)));
    const InstanceMessage strangers[] = {
        {ExitRequestMessage, InstanceMarkerWParam + 1, InstanceMarkerLParam},
        {ExitRequestMessage, InstanceMarkerWParam, 0},
        {ShowRequestMessage, 0, InstanceMarkerLParam},
        {ShowRequestMessage, InstanceMarkerLParam, InstanceMarkerWParam},
    };
    for (const InstanceMessage& stranger : strangers) {
        ASSERT_TRUE(client.Send(EncodeInstanceMessage(stranger), milliseconds(ProcessTimeout)));
    }
    // Requests are handled in the order they arrive, so once this one is seen
    // every message before it has been dealt with.
    ASSERT_TRUE(client.Send(EncodeInstanceMessage(MarkedMessage(ShowRequestMessage)),
                            milliseconds(ProcessTimeout)));
    ASSERT_TRUE(running.WaitForLine(QStringLiteral("show")));
    EXPECT_EQ(running.lines, QStringList{QStringLiteral("show")});
    EXPECT_EQ(running.process.state(), QProcess::Running);
}

// The identify reply carries the running copy's process id as its second word and the marker's
// third word as its third.
TEST_F(SingleInstanceTest, runningCopyTellsItsProcessId) {
    Copy& running = StartRunningCopy();
    LocalMessageClient client(InstanceMessageSize);
    ASSERT_TRUE(client.Connect(SocketPath(), milliseconds(ProcessTimeout)));
    ASSERT_TRUE(client.Send(EncodeInstanceMessage(MarkedMessage(IdentifyRequestMessage)),
                            milliseconds(ProcessTimeout)));
    const auto reply = client.Receive(milliseconds(ProcessTimeout));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(DecodeInstanceMessage(*reply),
              (InstanceMessage{IdentifyReplyMessage,
                               static_cast<std::uint32_t>(running.process.processId()),
                               InstanceMarkerLParam}));
}

struct DestroyCase {
    const char* sentence;
    QStringList runningArguments;
    QString waitReport;
    QProcess::ExitStatus runningCopyEnd;
};

// The destroyer reports on standard error how its wait ended. A copy that obeys exits normally
// within the wait. A copy started with --ignore-exit is still running when the wait runs out, so
// it is killed and ends with CrashExit.
TEST_F(SingleInstanceTest, destroyEndsTheRunningCopy) {
    const DestroyCase cases[] = {
        {"a copy that obeys the exit request ends by itself",
         {},
         QStringLiteral("KivWindow_IsProcessExist---return WAIT_OBJECT_0\n"),
         QProcess::NormalExit},
        {"a copy that ignores it is killed after the wait",
         {QStringLiteral("--ignore-exit")},
         QStringLiteral("KivWindow_IsProcessExist---return WAIT_TIMEOUT\n"),
         QProcess::CrashExit},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.sentence);
        Copy& running = StartRunningCopy(example.runningArguments);
        Copy& destroyer = StartCopy({QStringLiteral("Destroy")});
        ASSERT_TRUE(destroyer.WaitForEnd());
        EXPECT_EQ(destroyer.lines, QStringList{QStringLiteral("outcome RunningCopyEnded")});
        EXPECT_EQ(StandardErrorOf(destroyer), example.waitReport);
        ASSERT_TRUE(running.WaitForEnd());
        EXPECT_TRUE(running.lines.contains(QStringLiteral("exit")));
        EXPECT_EQ(running.process.exitStatus(), example.runningCopyEnd);
    }
}

// A stopped process cannot read the request, so the wait times out and the copy is ended by a
// signal, seen as CrashExit.
TEST_F(SingleInstanceTest, destroyEndsACopyThatIsStoppedAndCannotAnswer) {
    Copy& running = StartRunningCopy();
    ASSERT_EQ(::kill(static_cast<pid_t>(running.process.processId()), SIGSTOP), 0);
    Copy& destroyer = StartCopy({QStringLiteral("Destroy")});
    ASSERT_TRUE(destroyer.WaitForEnd());
    EXPECT_EQ(destroyer.lines, QStringList{QStringLiteral("outcome RunningCopyEnded")});
    EXPECT_EQ(StandardErrorOf(destroyer),
              QStringLiteral("KivWindow_IsProcessExist---return WAIT_TIMEOUT\n"));
    ASSERT_TRUE(running.WaitForEnd());
    EXPECT_EQ(running.process.exitStatus(), QProcess::CrashExit);
}

// With no running copy there is nothing to wait for, so nothing is printed to standard error.
TEST_F(SingleInstanceTest, destroyWithNoCopyRunningJustEnds) {
    Copy& destroyer = StartCopy({QStringLiteral("Destroy")});
    ASSERT_TRUE(destroyer.WaitForEnd());
    EXPECT_EQ(destroyer.lines, QStringList{QStringLiteral("outcome NoneRunning")});
    EXPECT_EQ(StandardErrorOf(destroyer), QString());
    // Destroy never becomes the running copy itself.
    EXPECT_FALSE(QFile::exists(SocketPath()));
}

// The listener reports a process id that is not its own, so the destroyer does not treat it as the
// running copy. The listener keeps running and logs nothing after listening.
TEST_F(SingleInstanceTest, destroyLeavesAloneAListenerWhoseProcessIdIsNotItsOwn) {
    Copy& impostor = StartRunningCopy({QStringLiteral("--claim-other-pid")});
    EXPECT_EQ(RunLaterCopy({QStringLiteral("Destroy")}),
              QStringList{QStringLiteral("outcome RunningCopyNotReached")});
    EXPECT_EQ(impostor.process.state(), QProcess::Running);
    EXPECT_EQ(impostor.lines, QStringList{QStringLiteral("listening")});
}

// A killed copy leaves its socket file behind. Nobody answers on it, so Destroy finds none
// running, and the next copy takes the file over and serves requests normally.
TEST_F(SingleInstanceTest, socketLeftByADeadCopyIsTakenOver) {
    Copy& dead = StartRunningCopy();
    dead.process.kill();
    ASSERT_TRUE(dead.WaitForEnd());
    ASSERT_TRUE(QFile::exists(SocketPath()));

    EXPECT_EQ(RunLaterCopy({QStringLiteral("Destroy")}),
              QStringList{QStringLiteral("outcome NoneRunning")});
    Copy& successor = StartRunningCopy();
    EXPECT_EQ(successor.lines.first(), QStringLiteral("outcome FirstInstance"));
    EXPECT_EQ(RunLaterCopy({}), QStringList{QStringLiteral("outcome ShowRequested")});
    EXPECT_TRUE(successor.WaitForLine(QStringLiteral("show")));
}

// Destroying the guard removes its socket file, so a second guard in the same folder becomes the
// first instance again.
TEST_F(SingleInstanceTest, releasedCopyLetsTheNextOneRun) {
    {
        SingleInstance first(runtime_.path());
        ASSERT_EQ(first.Start(StartMode::Run), StartOutcome::FirstInstance);
        EXPECT_TRUE(first.IsListening());
    }
    EXPECT_FALSE(QFile::exists(SocketPath()));
    SingleInstance second(runtime_.path());
    EXPECT_EQ(second.Start(StartMode::Run), StartOutcome::FirstInstance);
    EXPECT_TRUE(second.IsListening());
}

// A runtime folder that does not exist prevents taking the lock. Run therefore goes on without
// listening, and Destroy finds nothing to end.
TEST_F(SingleInstanceTest, copyThatCannotTakeTheLockRunsUnguarded) {
    SingleInstance unguarded(runtime_.filePath(QStringLiteral("missing")));
    EXPECT_EQ(unguarded.Start(StartMode::Run), StartOutcome::Unguarded);
    EXPECT_FALSE(unguarded.IsListening());
    SingleInstance destroyer(runtime_.filePath(QStringLiteral("missing")));
    EXPECT_EQ(destroyer.Start(StartMode::Destroy), StartOutcome::NoneRunning);
}

// Every character other than ASCII letters, digits, dot, dash and underscore becomes one
// underscore, so the slashes, the blank and the accented letter are each replaced one for one.
TEST(SocketFileName, keepsOnlyPortableFileNameCharacters) {
    EXPECT_EQ(SocketFileName(QString::fromLatin1(SingleInstanceSemaphoreName)),
              QStringLiteral("ZQ_QT917R_wireless_mouse_Semaphore"));
    EXPECT_EQ(SocketFileName(QStringLiteral("a/../b c\u00e9.d-e_f")),
              QStringLiteral("a_.._b_c_.d-e_f"));
}

} // namespace
} // namespace wgmouse
