/*
 * Tests ExclusiveFileLock::Acquire on a lock file in a fresh temporary folder per test. Acquire
 * returns a result code and, on success, a lock object; the tests show that a second attempt is
 * refused while the first lock lives, that the lock is free once its object is gone, that moving
 * the object keeps it held, that the file has no group or other rights, and that a missing folder
 * gives Unavailable.
 */
#include "platform/process/exclusive_file_lock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using std::chrono::milliseconds;

class ExclusiveFileLockTest : public testing::Test {
protected:
    QTemporaryDir folder_;
    // Members initialize in declaration order, so folder_ exists before its path is used here.
    QString path_ = folder_.filePath(QStringLiteral("instance.lock"));
};

TEST_F(ExclusiveFileLockTest, secondHolderIsRefusedWhileTheFirstHoldsTheLock) {
    auto first = ExclusiveFileLock::Acquire(path_, milliseconds(0));
    ASSERT_EQ(first.result, LockResult::Acquired);
    ASSERT_TRUE(first.lock.has_value());
    // The second attempt, in the same process, waits 30 ms and is still refused.
    const auto second = ExclusiveFileLock::Acquire(path_, milliseconds(30));
    EXPECT_EQ(second.result, LockResult::HeldElsewhere);
    EXPECT_FALSE(second.lock.has_value());
}

TEST_F(ExclusiveFileLockTest, lockIsFreeAgainOnceItsHolderIsGone) {
    // The returned value is a temporary, destroyed at the end of the statement, which frees the
    // lock.
    ExclusiveFileLock::Acquire(path_, milliseconds(0));
    EXPECT_EQ(ExclusiveFileLock::Acquire(path_, milliseconds(0)).result, LockResult::Acquired);
}

TEST_F(ExclusiveFileLockTest, movedLockStaysHeld) {
    auto first = ExclusiveFileLock::Acquire(path_, milliseconds(0));
    ASSERT_TRUE(first.lock.has_value());
    ExclusiveFileLock moved = std::move(*first.lock);
    // Dropping the moved-from object must not free the lock that moved into the other.
    first.lock.reset();
    EXPECT_EQ(ExclusiveFileLock::Acquire(path_, milliseconds(0)).result, LockResult::HeldElsewhere);
}

TEST_F(ExclusiveFileLockTest, lockFileIsPrivateToTheUser) {
    auto attempt = ExclusiveFileLock::Acquire(path_, milliseconds(0));
    ASSERT_EQ(attempt.result, LockResult::Acquired);
    EXPECT_EQ(QFileInfo(path_).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(ExclusiveFileLockTest, lockInAMissingFolderIsUnavailable) {
    const auto attempt = ExclusiveFileLock::Acquire(
        folder_.filePath(QStringLiteral("missing/x.lock")), milliseconds(0));
    EXPECT_EQ(attempt.result, LockResult::Unavailable);
    EXPECT_FALSE(attempt.lock.has_value());
}

} // namespace
} // namespace wgmouse
