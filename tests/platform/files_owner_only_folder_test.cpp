/*
 * Checks that MakeOwnerOnlyFolder creates every missing folder with mode 0700 even under a
 * permissive umask. It must leave folders that already exist as they were, succeed again on a
 * folder that exists, and with MissingParents::Refuse create only the last folder. It also checks
 * that RestrictFolderToOwner strips the group and other bits from an existing folder. Each test
 * works inside its own TemporaryFolder.
 */
#include "platform/files/owner_only_folder.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::ModeOf;
using testing::TemporaryFolder;

TEST(OwnerOnlyFolder, makesEachMissingFolderForTheOwnerAloneAndLeavesOthersAsTheyAre) {
    TemporaryFolder folder;
    // Under umask 022 a folder made with default rights would come out 0755, so a 0700 result
    // shows the code asks for owner-only rights itself.
    testing::CommonUmask umask;
    QDir().mkpath(folder.Path("home"));
    // home is set to 0705, so seeing 0705 afterwards proves the existing parent was not touched.
    ASSERT_TRUE(QFile::setPermissions(folder.Path("home"), QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner | QFile::ReadOther |
                                                               QFile::ExeOther));
    ASSERT_TRUE(MakeOwnerOnlyFolder(folder.Path("home/.config/wgmouse")));
    EXPECT_EQ(ModeOf(folder.Path("home")), 0705);
    EXPECT_EQ(ModeOf(folder.Path("home/.config")), 0700);
    EXPECT_EQ(ModeOf(folder.Path("home/.config/wgmouse")), 0700);
    // A second call on a folder that already exists still reports success.
    EXPECT_TRUE(MakeOwnerOnlyFolder(folder.Path("home/.config/wgmouse")));
}

TEST(OwnerOnlyFolder, refusingParentsMakesOnlyTheLastFolder) {
    TemporaryFolder folder;
    // The parent is missing and may not be made, so the call fails and nothing at all is created.
    EXPECT_FALSE(MakeOwnerOnlyFolder(folder.Path("missing/config"), MissingParents::Refuse));
    EXPECT_FALSE(folder.Exists("missing"));
    EXPECT_TRUE(MakeOwnerOnlyFolder(folder.Path("config"), MissingParents::Refuse));
    EXPECT_EQ(ModeOf(folder.Path("config")), 0700);
    // A file in the way is no folder.
    folder.WriteFile("file", "x");
    // A regular file at the path makes the call fail rather than counting as the folder.
    EXPECT_FALSE(MakeOwnerOnlyFolder(folder.Path("file")));
}

TEST(OwnerOnlyFolder, restrictingTakesOnlyTheRightsOfGroupAndOthers) {
    TemporaryFolder folder;
    QDir().mkpath(folder.Path("data"));
    // The folder starts at 0744, and restricting it gives 0700: the owner's rwx stays and only the
    // group and other bits go.
    ASSERT_TRUE(QFile::setPermissions(folder.Path("data"), QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ExeOwner | QFile::ReadGroup |
                                                               QFile::ReadOther));
    EXPECT_TRUE(RestrictFolderToOwner(folder.Path("data")));
    EXPECT_EQ(ModeOf(folder.Path("data")), 0700);
    // Restricting does not create anything: a path with nothing behind it yields false.
    EXPECT_FALSE(RestrictFolderToOwner(folder.Path("none")));
}

} // namespace
} // namespace wgmouse
