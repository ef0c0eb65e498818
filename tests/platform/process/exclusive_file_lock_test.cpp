#include "platform/process/exclusive_file_lock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using std::chrono::milliseconds;

class ExclusiveFileLockTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("instance.lock"));
};

TEST_F(ExclusiveFileLockTest, secondHolderIsRefusedWhileTheFirstHoldsTheLock) {
    auto first = ExclusiveFileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(ExclusiveFileLock::Acquire(path, milliseconds(30)).has_value());
}

TEST_F(ExclusiveFileLockTest, lockIsFreeAgainOnceItsHolderIsGone) {
    ExclusiveFileLock::Acquire(path, milliseconds(0));
    EXPECT_TRUE(ExclusiveFileLock::Acquire(path, milliseconds(0)).has_value());
}

TEST_F(ExclusiveFileLockTest, movedLockStaysHeld) {
    auto first = ExclusiveFileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(first.has_value());
    ExclusiveFileLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(ExclusiveFileLock::Acquire(path, milliseconds(0)).has_value());
}

TEST_F(ExclusiveFileLockTest, lockFileIsPrivateToTheUser) {
    auto lock = ExclusiveFileLock::Acquire(path, milliseconds(0));
    ASSERT_TRUE(lock.has_value());
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(ExclusiveFileLockTest, lockInAMissingFolderFails) {
    EXPECT_FALSE(ExclusiveFileLock::Acquire(folder.filePath(QStringLiteral("missing/x.lock")),
                                            milliseconds(0))
                     .has_value());
}

} // namespace
} // namespace wgmouse
