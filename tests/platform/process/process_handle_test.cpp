/*
 * Tests ProcessHandle against a real child, /bin/sleep 600, which SetUp starts and TearDown kills
 * and reaps. A handle is opened by process id, then WaitForEnd with a timeout reports Ended or
 * TimedOut and Terminate ends the process. Tests without the fixture cover ids with no process,
 * opening the current process, and SystemErrorText.
 */
#include "platform/process/process_handle.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using std::chrono::milliseconds;

// A child that would run far longer than any test unless it is ended.
class ProcessHandleTest : public testing::Test {
protected:
    void SetUp() override {
        child_.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
        ASSERT_TRUE(child_.waitForStarted());
    }
    void TearDown() override {
        // kill also works on a child that already ended; waitForFinished reaps it either way.
        child_.kill();
        child_.waitForFinished();
    }

    QProcess child_;
};

TEST_F(ProcessHandleTest, waitOnARunningProcessTimesOut) {
    auto handle = ProcessHandle::Open(child_.processId());
    ASSERT_TRUE(handle.has_value());
    // The sleeping child is still running after 20 ms, so the wait must time out.
    EXPECT_EQ(handle->WaitForEnd(milliseconds(20)).result, ProcessWaitResult::TimedOut);
}

TEST_F(ProcessHandleTest, terminateEndsTheProcessAndTheWaitSeesIt) {
    auto handle = ProcessHandle::Open(child_.processId());
    ASSERT_TRUE(handle.has_value());
    EXPECT_TRUE(handle->Terminate());
    EXPECT_EQ(handle->WaitForEnd(milliseconds(10000)).result, ProcessWaitResult::Ended);
    ASSERT_TRUE(child_.waitForFinished());
    // The child was ended by a signal, which QProcess reports as a crash exit.
    EXPECT_EQ(child_.exitStatus(), QProcess::CrashExit);
}

TEST_F(ProcessHandleTest, waitSeesAProcessThatEndedOnItsOwn) {
    auto handle = ProcessHandle::Open(child_.processId());
    ASSERT_TRUE(handle.has_value());
    child_.terminate();
    ASSERT_TRUE(child_.waitForFinished());
    // With a zero timeout the end must already be visible to the handle.
    EXPECT_EQ(handle->WaitForEnd(milliseconds(0)).result, ProcessWaitResult::Ended);
    // Ending a process that has already ended is not an error.
    EXPECT_TRUE(handle->Terminate());
}

TEST(ProcessHandle, openingAnIdWithoutAProcessFails) {
    // Zero and negative ids name no single process and must be refused.
    EXPECT_FALSE(ProcessHandle::Open(0).has_value());
    EXPECT_FALSE(ProcessHandle::Open(-5).has_value());
    // Above the system's highest possible process id.
    EXPECT_FALSE(ProcessHandle::Open(0x7FFFFFF0).has_value());
}

TEST(ProcessHandle, currentProcessCanBeOpened) {
    auto handle = ProcessHandle::Open(CurrentProcessId());
    ASSERT_TRUE(handle.has_value());
    // The handle's id must equal the pid Qt reports for this process.
    EXPECT_EQ(handle->Id(), QCoreApplication::applicationPid());
}

TEST(SystemErrorText, describesTheErrorNumber) {
    EXPECT_FALSE(SystemErrorText(ENOENT).isEmpty());
    // Two different error numbers must give two different texts.
    EXPECT_NE(SystemErrorText(ENOENT), SystemErrorText(EACCES));
}

} // namespace
} // namespace wgmouse
