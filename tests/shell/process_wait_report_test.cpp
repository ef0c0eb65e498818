/*
 * Tests the lines reported after waiting for another process. The first line names whether the
 * wait ended, timed out or failed. A failure adds a second line with the system's text for the
 * error number, with ESRCH as the sample.
 */
#include "qt_printers.h"
#include "shell/process_wait_report.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

TEST(ProcessWaitReport, namesHowTheWaitEnded) {
    EXPECT_EQ(ProcessWaitReport({ProcessWaitResult::Ended, 0}),
              QStringList{QStringLiteral("KivWindow_IsProcessExist---return WAIT_OBJECT_0")});
    EXPECT_EQ(ProcessWaitReport({ProcessWaitResult::TimedOut, 0}),
              QStringList{QStringLiteral("KivWindow_IsProcessExist---return WAIT_TIMEOUT")});
}

TEST(ProcessWaitReport, failedWaitAddsTheSystemsTextForTheError) {
    EXPECT_EQ(ProcessWaitReport({ProcessWaitResult::Failed, ESRCH}),
              (QStringList{QStringLiteral("KivWindow_IsProcessExist---return WAIT_FAIL"),
                           SystemErrorText(ESRCH)}));
}

} // namespace
} // namespace wgmouse
