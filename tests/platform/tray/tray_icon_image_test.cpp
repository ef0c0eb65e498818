/*
 * Tests how TIcon loads from files written into a QTemporaryDir, which is removed together with
 * the fixture. WriteIconFile saves a red 32×32 picture in ICO format and checks that the save
 * succeeded. In the unusable-path test, a good icon is loaded before each bad path, so a failing
 * LoadFromFile must also clear the icon it held.
 */
#include "platform/tray/tray_icon_image.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

class TrayIconImageTest : public testing::Test {
protected:
    QString WriteIconFile(const QString& name) {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const QString path = folder_.filePath(name);
        EXPECT_TRUE(picture.save(path, "ICO"));
        return path;
    }

    QTemporaryDir folder_;
};

TEST_F(TrayIconImageTest, iconFileLoads) {
    TIcon icon;
    EXPECT_TRUE(icon.LoadFromFile(WriteIconFile(QStringLiteral("Icon.ico"))));
    EXPECT_FALSE(icon.Empty());
    EXPECT_TRUE(icon.Image().availableSizes().contains(QSize(32, 32)));
}

TEST_F(TrayIconImageTest, unusableFileLeavesTheIconEmpty) {
    QFile garbage(folder_.filePath(QStringLiteral("garbage.ico")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not an icon at all");
    garbage.close();
    const QString unusable[] = {folder_.filePath(QStringLiteral("missing.ico")), garbage.fileName(),
                                folder_.path()};
    for (const QString& path : unusable) {
        TIcon icon;
        icon.LoadFromFile(WriteIconFile(QStringLiteral("Icon.ico")));
        EXPECT_FALSE(icon.LoadFromFile(path)) << path.toStdString();
        EXPECT_TRUE(icon.Empty()) << path.toStdString();
    }
}

TEST(TIcon, defaultIconIsEmpty) {
    EXPECT_TRUE(TIcon().Empty());
}

TEST(TIcon, builtInIconIsNotEmpty) {
    EXPECT_FALSE(BuiltInTrayIcon().Empty());
}

TEST_F(TrayIconImageTest, applicationIconIsReplaced) {
    TIcon icon;
    ASSERT_TRUE(icon.LoadFromFile(WriteIconFile(QStringLiteral("Icon.ico"))));
    SetApplicationIcon(icon);
    // The application-wide window icon now holds the same image data as the loaded icon.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), icon.Image().cacheKey());
}

} // namespace
} // namespace wgmouse
