/*
 * Tests OriginalDesktopValues, a file-backed map from text keys to numbers. KeepFirst stores a
 * value only if the key has none yet, Value and ValuesUnder read back by exact key or by key
 * prefix, and Forget removes keys, deleting the file once the last one is gone. A second object on
 * the same path sees the first one's values, and a path that cannot be read makes both writes fail
 * without touching it.
 */
#include "platform/settings/original_desktop_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wgmouse {
namespace {

TEST(OriginalDesktopValues, keepsTheFirstValueInAPrivateFileUntilForgotten) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("desktopOriginals.txt"));
    OriginalDesktopValues values(path);
    EXPECT_FALSE(values.Value(QStringLiteral("kde-x11/speed")).has_value());

    ASSERT_TRUE(values.KeepFirst(QStringLiteral("kde-x11/speed"), 7));
    // The second KeepFirst for the same key still succeeds but keeps 7.
    ASSERT_TRUE(values.KeepFirst(QStringLiteral("kde-x11/speed"), 15));
    ASSERT_TRUE(values.KeepFirst(QStringLiteral("sway/speed/4617:1"), -0.37));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Another process (wgmousectl) sees the same values.
    const OriginalDesktopValues again(path);
    EXPECT_EQ(again.Value(QStringLiteral("kde-x11/speed")), 7);
    // Only keys that begin with the prefix are returned, with their full names.
    EXPECT_EQ(again.ValuesUnder(QStringLiteral("sway/")),
              (std::map<QString, double>{{QStringLiteral("sway/speed/4617:1"), -0.37}}));

    ASSERT_TRUE(values.Forget(QStringLiteral("kde-x11/speed")));
    EXPECT_FALSE(values.Value(QStringLiteral("kde-x11/speed")).has_value());
    ASSERT_TRUE(values.Forget(QStringLiteral("sway/speed/4617:1")));
    // Forgetting the last key removes the file rather than leaving it empty.
    EXPECT_FALSE(QFile::exists(path));
}

TEST(OriginalDesktopValues, aFileThatCannotBeReadIsNeverWrittenOver) {
    QTemporaryDir folder;
    // A folder in the file's place reads as an error, even for root.
    const QString path = folder.filePath(QStringLiteral("desktopOriginals.txt"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    OriginalDesktopValues values(path);
    // Both calls that would rewrite the file return false.
    EXPECT_FALSE(values.KeepFirst(QStringLiteral("gnome/speed"), 7));
    EXPECT_FALSE(values.Forget(QStringLiteral("gnome/speed")));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

} // namespace
} // namespace wgmouse
