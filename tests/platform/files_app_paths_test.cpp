/*
 * AppPaths::Resolve turns a PathEnvironment into the program, config and skins folders and decides
 * between a portable and an installed layout. The environment holds the executable folder, the
 * home folder and optional wgmouse-home and XDG config-home folders. An installed layout is chosen
 * only when a share/wgmouse folder lies beside the executable's bin folder and no wgmouse home is
 * set. Its data then goes to <config home>/wgmouse/ and its skins come from share. Otherwise data
 * stays beside the executable or in the wgmouse home. Every returned folder ends with '/'. The
 * tests also cover template lookup and the rights of the folders EnsureProgramFolder creates or
 * finds.
 */
#include "platform/files/app_paths.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::TemporaryFolder;

class AppPathsTest : public ::testing::Test {
protected:
    // A prefix with bin/ and, when asked, share/wgmouse/.
    PathEnvironment Prefix(bool withShareFolder) {
        QDir().mkpath(root_.Path("usr/bin"));
        if (withShareFolder) {
            QDir().mkpath(root_.Path("usr/share/wgmouse/skins"));
        }
        PathEnvironment environment;
        environment.executableFolder = root_.Path("usr/bin");
        environment.homeFolder = root_.Path("home");
        return environment;
    }
    TemporaryFolder root_;
};

// No share folder lies beside "build" (the folder is not even created), so the layout is portable,
// and program, config and skins folders all sit under the executable folder.
TEST_F(AppPathsTest, aBuildTreeIsPortable) {
    PathEnvironment environment;
    environment.executableFolder = root_.Path("build");
    environment.homeFolder = root_.Path("home");
    const AppPaths paths = AppPaths::Resolve(environment);
    EXPECT_EQ(paths.Kind(), InstallKind::Portable);
    EXPECT_EQ(paths.ProgramFolder(), root_.Path("build/"));
    EXPECT_EQ(paths.ConfigFolder(), root_.Path("build/config/"));
    EXPECT_EQ(paths.SkinsFolder(), root_.Path("build/skins/"));
}

// Setting a wgmouse home makes the layout portable even with a share folder present; data moves to
// that home while skins stay beside the executable, not in share.
TEST_F(AppPathsTest, wgmouseHomeHoldsTheDataAndSkinsStayBesideTheExecutable) {
    PathEnvironment environment = Prefix(true);
    environment.wgmouseHome = root_.Path("data");
    const AppPaths paths = AppPaths::Resolve(environment);
    EXPECT_EQ(paths.Kind(), InstallKind::Portable);
    EXPECT_EQ(paths.ProgramFolder(), root_.Path("data/"));
    EXPECT_EQ(paths.SkinsFolder(), root_.Path("usr/bin/skins/"));
}

// With the share folder and an absolute XDG config home, data goes to xdg/wgmouse/ and skins are
// taken from usr/share/wgmouse/skins/.
TEST_F(AppPathsTest, anInstalledProgramKeepsDataInTheConfigHome) {
    PathEnvironment environment = Prefix(true);
    environment.xdgConfigHome = root_.Path("xdg");
    const AppPaths paths = AppPaths::Resolve(environment);
    EXPECT_EQ(paths.Kind(), InstallKind::Installed);
    EXPECT_EQ(paths.ProgramFolder(), root_.Path("xdg/wgmouse/"));
    EXPECT_EQ(paths.ConfigFolder(), root_.Path("xdg/wgmouse/config/"));
    EXPECT_EQ(paths.SkinsFolder(), root_.Path("usr/share/wgmouse/skins/"));
}

// An empty and a relative XDG value are both ignored, and home/.config is used instead; the value
// is streamed into the failure message to tell the two apart.
TEST_F(AppPathsTest, withoutAnAbsoluteConfigHomeTheDotConfigFolderIsUsed) {
    PathEnvironment environment = Prefix(true);
    for (const QString& configHome : {QString(), QStringLiteral("relative/xdg")}) {
        environment.xdgConfigHome = configHome;
        EXPECT_EQ(AppPaths::Resolve(environment).ProgramFolder(),
                  root_.Path("home/.config/wgmouse/"))
            << configHome.toStdString();
    }
}

// A bin folder alone, without share/wgmouse beside it, still counts as portable.
TEST_F(AppPathsTest, aBinFolderWithoutTheShareFolderIsPortable) {
    const AppPaths paths = AppPaths::Resolve(Prefix(false));
    EXPECT_EQ(paths.Kind(), InstallKind::Portable);
    EXPECT_EQ(paths.ProgramFolder(), root_.Path("usr/bin/"));
}

// When neither copy exists, the program-folder path is returned. A copy only in share is returned
// next, and once the program folder holds its own copy, that copy wins again.
TEST_F(AppPathsTest, theTemplateIsTakenFromTheProgramFolderFirstThenFromShare) {
    PathEnvironment environment = Prefix(true);
    environment.xdgConfigHome = root_.Path("xdg");
    const AppPaths paths = AppPaths::Resolve(environment);
    EXPECT_EQ(paths.TemplateFile("config-set.ini"), root_.Path("xdg/wgmouse/config-set.ini"));
    root_.WriteFile("usr/share/wgmouse/config-set.ini", "[Setting]\n");
    EXPECT_EQ(paths.TemplateFile("config-set.ini"), root_.Path("usr/share/wgmouse/config-set.ini"));
    root_.WriteFile("xdg/wgmouse/config-set.ini", "[Setting]\n");
    EXPECT_EQ(paths.TemplateFile("config-set.ini"), root_.Path("xdg/wgmouse/config-set.ini"));
}

// All three missing levels, including the parents above wgmouse, are created with 0700 (owner
// only) under the umask set by CommonUmask.
TEST_F(AppPathsTest, ensureProgramFolderCreatesMissingParentsForTheUserAlone) {
    testing::CommonUmask umask;
    PathEnvironment environment = Prefix(true);
    environment.xdgConfigHome = root_.Path("deep/xdg");
    const AppPaths paths = AppPaths::Resolve(environment);
    ASSERT_TRUE(paths.EnsureProgramFolder());
    for (const char* folder : {"deep", "deep/xdg", "deep/xdg/wgmouse"}) {
        EXPECT_EQ(testing::ModeOf(root_.Path(folder)), 0700) << folder;
    }
}

// Each folder is set to 0705, so other users may read and enter it. The installed data folder
// xdg/wgmouse is tightened to 0700, but its parent xdg and the portable data folder keep 0705.
TEST_F(AppPathsTest, anInstalledDataFolderIsKeptTheUsersAloneAPortableOneAsItIs) {
    // Folders another program made open to every local user.
    PathEnvironment installed = Prefix(true);
    installed.xdgConfigHome = root_.Path("xdg");
    QDir().mkpath(root_.Path("xdg/wgmouse"));
    PathEnvironment portable = installed;
    portable.wgmouseHome = root_.Path("portable");
    QDir().mkpath(root_.Path("portable"));
    for (const char* folder : {"xdg", "xdg/wgmouse", "portable"}) {
        ASSERT_TRUE(QFile::setPermissions(root_.Path(folder),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther));
    }
    ASSERT_TRUE(AppPaths::Resolve(installed).EnsureProgramFolder());
    ASSERT_TRUE(AppPaths::Resolve(portable).EnsureProgramFolder());
    EXPECT_EQ(testing::ModeOf(root_.Path("xdg/wgmouse")), 0700);
    EXPECT_EQ(testing::ModeOf(root_.Path("xdg")), 0705);
    EXPECT_EQ(testing::ModeOf(root_.Path("portable")), 0705);
}

TEST(AppPathsFromEnvironment, theExecutableFolderIsThisTestsFolder) {
    const AppPaths paths = AppPaths::FromEnvironment();
    // ExecutableFolder ends with '/', so the test binary's name can be appended directly.
    EXPECT_TRUE(QFileInfo::exists(paths.ExecutableFolder() + QStringLiteral("files_test")));
}

} // namespace
} // namespace wgmouse
