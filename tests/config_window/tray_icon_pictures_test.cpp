/*
 * Tests which picture the tray shows for each mouse connection state after TrayIconPictures loads
 * .ico files from a temporary folder. Pictures are compared by their QImage cache keys, so "the
 * same picture" means the same loaded image. Icon.ico serves the connected state and
 * IconUnplug.ico the unplugged one; the unplugged file is used only together with the connected
 * one, and with no files the tray keeps its built-in icon. Load must run before SetTrayIcon for
 * the files to count.
 */
#include "config_window/tray_icon_pictures.h"
#include "qt_printers.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

class TrayIconPicturesTest : public testing::Test {
protected:
    // Each file is a 16x16 picture filled with one colour, and the tests give the two files
    // different colours so their loaded images differ.
    void WriteIcon(const QString& name, Qt::GlobalColor colour) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder_.filePath(name), "ICO"));
    }

    // Which picture the tray shows after each state in turn.
    QList<std::int64_t> ShownAfter(std::initializer_list<MouseConnection> states) {
        // Loads once per call and then records the tray's image key after each state, in order.
        pictures_.Load(folder_.path());
        QList<std::int64_t> shown;
        for (MouseConnection state : states) {
            pictures_.SetTrayIcon(tray_, state);
            shown.append(tray_.Icon().Image().cacheKey());
        }
        return shown;
    }

    QTemporaryDir folder_;
    TrayIconPictures pictures_;
    TCoolTrayIcon tray_;
    // Taken from tray_ as it was built, so tray_ must stay declared before this member.
    const std::int64_t builtIn_ = tray_.Icon().Image().cacheKey();
};

TEST_F(TrayIconPicturesTest, withBothFilesPluggingAndUnpluggingAlternate) {
    WriteIcon(QStringLiteral("Icon.ico"), Qt::green);
    WriteIcon(QStringLiteral("IconUnplug.ico"), Qt::gray);
    const QList<std::int64_t> shown = ShownAfter(
        {MouseConnection::Unplugged, MouseConnection::Connected, MouseConnection::Unplugged});
    const std::int64_t connected = pictures_.ConnectedIcon().Image().cacheKey();
    const std::int64_t unplugged = pictures_.UnpluggedIcon().Image().cacheKey();
    EXPECT_NE(connected, unplugged);
    EXPECT_EQ(shown, (QList<std::int64_t>{unplugged, connected, unplugged}));
}

// An unplugged picture without a connected one is not used for either state.
TEST_F(TrayIconPicturesTest, withOnlyTheUnpluggedFileTheBuiltInIconStays) {
    WriteIcon(QStringLiteral("IconUnplug.ico"), Qt::gray);
    EXPECT_EQ(ShownAfter({MouseConnection::Unplugged, MouseConnection::Connected}),
              (QList<std::int64_t>{builtIn_, builtIn_}));
}

TEST_F(TrayIconPicturesTest, withOnlyTheConnectedFileItServesBothStates) {
    WriteIcon(QStringLiteral("Icon.ico"), Qt::green);
    const QList<std::int64_t> shown =
        ShownAfter({MouseConnection::Unplugged, MouseConnection::Connected});
    const std::int64_t connected = pictures_.ConnectedIcon().Image().cacheKey();
    EXPECT_EQ(shown, (QList<std::int64_t>{connected, connected}));
}

TEST_F(TrayIconPicturesTest, withoutFilesNothingChanges) {
    EXPECT_EQ(ShownAfter({MouseConnection::Connected}), QList<std::int64_t>{builtIn_});
    EXPECT_TRUE(pictures_.ConnectedIcon().Empty());
    EXPECT_TRUE(pictures_.UnpluggedIcon().Empty());
}

// Loading the connected picture also sets the application's window icon.
TEST_F(TrayIconPicturesTest, connectedPictureBecomesTheProgramsIcon) {
    WriteIcon(QStringLiteral("Icon.ico"), Qt::green);
    pictures_.Load(folder_.path());
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), pictures_.ConnectedIcon().Image().cacheKey());
}

} // namespace
} // namespace wgmouse
