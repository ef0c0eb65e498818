/*
 * Tests the file readers against real files. ReadFileOfExactSize must accept only a regular file
 * of exactly the requested length, and ReadWholeFile must refuse folders and files above its
 * limit. ReadFileUpTo must report a FileReadStatus that tells a name with nothing behind it from
 * any other unreadable entry. The size cases form one parameterized table whose rows
 * DescriptionName names after their description.
 */
#include "platform/files/file_read.h"
#include "platform/files_test_support.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wgmouse {
namespace {

using testing::TemporaryFolder;

// One row of the exact-size table, compared against a required size of 16.
struct ExactSizeCase {
    const char* description;
    int fileSize; // -1: no file
    bool accepted;
};

class ReadFileOfExactSizeTest : public ::testing::TestWithParam<ExactSizeCase> {};

TEST_P(ReadFileOfExactSizeTest, acceptsOnlyFilesOfExactlyTheRecordSize) {
    const ExactSizeCase& row = GetParam();
    TemporaryFolder folder;
    QByteArray bytes;
    if (row.fileSize >= 0) {
        // On acceptance the whole byte array is compared, so the content must come back unchanged,
        // not just the length.
        bytes = QByteArray(row.fileSize, '\x5A');
        folder.WriteFile("record.bin", bytes);
    }
    // Rows of 15 and 17 bytes bracket this 16, so an off-by-one in either direction fails a row.
    const std::optional<QByteArray> read = ReadFileOfExactSize(folder.Path("record.bin"), 16);
    EXPECT_EQ(read.has_value(), row.accepted) << row.description;
    if (row.accepted) {
        EXPECT_EQ(*read, bytes);
    }
}

// DescriptionName turns each row into a test name plus its index, for example "one byte short" at
// index 2 becomes OneByteShort_2.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadFileOfExactSizeTest,
                         ::testing::Values(ExactSizeCase{"a missing file", -1, false},
                                           ExactSizeCase{"an empty file", 0, false},
                                           ExactSizeCase{"one byte short", 15, false},
                                           ExactSizeCase{"exactly the size", 16, true},
                                           ExactSizeCase{"one byte too long", 17, false}),
                         testing::DescriptionName());

TEST(ReadFile, aFolderIsNotAFile) {
    TemporaryFolder folder;
    QDir().mkpath(folder.Path("config"));
    // Even with a required size of 0, a folder is rejected, so no size of a directory entry can
    // pass as a match.
    EXPECT_FALSE(ReadFileOfExactSize(folder.Path("config"), 0).has_value());
    EXPECT_FALSE(ReadWholeFile(folder.Path("config")).has_value());
}

// Only a name with nothing behind it is missing; everything else that cannot
// be read may be the user's data on a volume or behind rights not there yet.
TEST(ReadFile, tellsAMissingFileFromOneThatCannotBeRead) {
    TemporaryFolder folder;
    folder.WriteFile("record.bin", "bytes");
    folder.WriteFile("private.bin", "secret");
    // With write-only owner rights (0200), the file exists but a non-root owner cannot read it.
    ASSERT_TRUE(QFile::setPermissions(folder.Path("private.bin"), QFile::WriteOwner));
    // A link whose target is absent still exists as a name, so it must count as Failed, not
    // Missing.
    ASSERT_TRUE(testing::MakeDanglingLink(folder.Path("link.bin")));
    QDir().mkpath(folder.Path("folder.bin"));
    // A FIFO exists but is not a regular file, so it is expected to fail rather than count as read
    // or missing.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.Path("pipe.bin")).constData(), 0600), 0);
    const struct {
        const char* name;
        FileReadStatus status;
    } rows[] = {
        {"record.bin", FileReadStatus::Read},
        {"none.bin", FileReadStatus::Missing},
        {"no-folder/record.bin", FileReadStatus::Missing},
        {"private.bin", FileReadStatus::Failed},
        {"link.bin", FileReadStatus::Failed},
        {"folder.bin", FileReadStatus::Failed},
        {"pipe.bin", FileReadStatus::Failed},
    };
    // As a plain user, whom the rights of private.bin keep out.
    EXPECT_TRUE(testing::RunAsUnprivilegedUser(folder.Folder(), [&] {
        // The body may run in a forked child under root, where gtest expectations would not reach
        // the parent, so mismatches are gathered into one bool and printed to stderr.
        bool allAsExpected = true;
        for (const auto& row : rows) {
            const FileRead read = ReadFileUpTo(folder.Path(row.name), 100);
            if (read.status != row.status) {
                std::fprintf(stderr, "%s: status %d\n", row.name, static_cast<int>(read.status));
                allAsExpected = false;
            }
        }
        // With a limit of 3 on the 5-byte "bytes", ReadFileUpTo returns the first three bytes
        // instead of failing.
        return allAsExpected && ReadFileUpTo(folder.Path("record.bin"), 3).bytes == "byt";
    }));
}

TEST(ReadFile, wholeFileRefusesFilesAboveTheLimit) {
    TemporaryFolder folder;
    folder.WriteFile("big.ini", QByteArray(11, 'x'));
    // The limit is inclusive: 11 bytes are refused at a limit of 10 and returned whole at a limit
    // of 11.
    EXPECT_FALSE(ReadWholeFile(folder.Path("big.ini"), 10).has_value());
    EXPECT_EQ(ReadWholeFile(folder.Path("big.ini"), 11), QByteArray(11, 'x'));
}

} // namespace
} // namespace wgmouse
