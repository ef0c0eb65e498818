#include "config_window/tray_icon_pictures.h"
#include "qt_printers.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

class TrayIconPicturesTest : public testing::Test {
protected:
    void WriteIcon(const QString& name, Qt::GlobalColor colour) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(folder.filePath(name), "ICO"));
    }

    // Which picture the tray shows after each state in turn.
    QList<qint64> ShownAfter(std::initializer_list<MouseConnection> states) {
        pictures.Load(folder.path());
        QList<qint64> shown;
        for (MouseConnection state : states) {
            pictures.SetTrayIcon(tray, state);
            shown.append(tray.Icon().Image().cacheKey());
        }
        return shown;
    }

    QTemporaryDir folder;
    TrayIconPictures pictures;
    TCoolTrayIcon tray;
    const qint64 builtIn = tray.Icon().Image().cacheKey();
};

TEST_F(TrayIconPicturesTest, withBothFilesPluggingAndUnpluggingAlternate) {
    WriteIcon(QStringLiteral("Icon.ico"), Qt::green);
    WriteIcon(QStringLiteral("IconUnplug.ico"), Qt::gray);
    const QList<qint64> shown = ShownAfter(
        {MouseConnection::Unplugged, MouseConnection::Connected, MouseConnection::Unplugged});
    const qint64 connected = pictures.ConnectedIcon().Image().cacheKey();
    const qint64 unplugged = pictures.UnpluggedIcon().Image().cacheKey();
    EXPECT_NE(connected, unplugged);
    EXPECT_EQ(shown, (QList<qint64>{unplugged, connected, unplugged}));
}

TEST_F(TrayIconPicturesTest, withOnlyTheUnpluggedFileTheBuiltInIconStays) {
    WriteIcon(QStringLiteral("IconUnplug.ico"), Qt::gray);
    EXPECT_EQ(ShownAfter({MouseConnection::Unplugged, MouseConnection::Connected}),
              (QList<qint64>{builtIn, builtIn}));
}

TEST_F(TrayIconPicturesTest, withOnlyTheConnectedFileItServesBothStates) {
    WriteIcon(QStringLiteral("Icon.ico"), Qt::green);
    const QList<qint64> shown =
        ShownAfter({MouseConnection::Unplugged, MouseConnection::Connected});
    const qint64 connected = pictures.ConnectedIcon().Image().cacheKey();
    EXPECT_EQ(shown, (QList<qint64>{connected, connected}));
}

TEST_F(TrayIconPicturesTest, withoutFilesNothingChanges) {
    EXPECT_EQ(ShownAfter({MouseConnection::Connected}), QList<qint64>{builtIn});
    EXPECT_TRUE(pictures.ConnectedIcon().Empty());
    EXPECT_TRUE(pictures.UnpluggedIcon().Empty());
}

TEST_F(TrayIconPicturesTest, connectedPictureBecomesTheProgramsIcon) {
    WriteIcon(QStringLiteral("Icon.ico"), Qt::green);
    pictures.Load(folder.path());
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), pictures.ConnectedIcon().Image().cacheKey());
}

} // namespace
} // namespace wgmouse
