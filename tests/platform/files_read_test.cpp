#include "platform/files/file_read.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::TemporaryFolder;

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
        bytes = QByteArray(row.fileSize, '\x5A');
        folder.WriteFile("record.bin", bytes);
    }
    const std::optional<QByteArray> read = ReadFileOfExactSize(folder.Path("record.bin"), 16);
    EXPECT_EQ(read.has_value(), row.accepted) << row.description;
    if (row.accepted) {
        EXPECT_EQ(*read, bytes);
    }
}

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
    EXPECT_FALSE(ReadFileOfExactSize(folder.Path("config"), 0).has_value());
    EXPECT_FALSE(ReadWholeFile(folder.Path("config")).has_value());
}

TEST(ReadFile, wholeFileRefusesFilesAboveTheLimit) {
    TemporaryFolder folder;
    folder.WriteFile("big.ini", QByteArray(11, 'x'));
    EXPECT_FALSE(ReadWholeFile(folder.Path("big.ini"), 10).has_value());
    EXPECT_EQ(ReadWholeFile(folder.Path("big.ini"), 11), QByteArray(11, 'x'));
}

} // namespace
} // namespace wgmouse
