#include "platform/tray/cool_tray_icon.h"
#include "platform/tray/popup_menu.h"
#include "qt_printers.h"

#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

class CoolTrayIconTest : public testing::Test {
protected:
    CoolTrayIconTest() {
        tray.SetOnDblClick([this] { ++doubleClicks; });
        tray.SetPopupMenu(&menu);
    }

    // The toolkit's tray icon behind ours, as the desktop sees it.
    QSystemTrayIcon& Shown() { return *tray.findChild<QSystemTrayIcon*>(); }

    TCoolTrayIcon tray;
    TntPopupMenu menu{QStringLiteral("TntPopupMenuTrayIcon")};
    int doubleClicks = 0;
};

TEST_F(CoolTrayIconTest, startsHiddenWithTheBuiltInIcon) {
    EXPECT_FALSE(tray.IconVisible());
    EXPECT_FALSE(tray.Icon().Empty());
    EXPECT_EQ(Shown().icon().cacheKey(), tray.Icon().Image().cacheKey());
    EXPECT_TRUE(tray.Enabled());
}

TEST_F(CoolTrayIconTest, hintIsShownOnlyWhileHintsAreOn) {
    tray.SetHint(QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(Shown().toolTip(), QString());
    tray.SetShowHint(true);
    EXPECT_EQ(Shown().toolTip(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(tray.Hint(), QStringLiteral("Wireless Gaming Mouse"));
    tray.SetShowHint(false);
    EXPECT_EQ(Shown().toolTip(), QString());
}

TEST_F(CoolTrayIconTest, newIconIsShown) {
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    const TIcon connected{QIcon(picture)};
    tray.SetIcon(connected);
    EXPECT_EQ(Shown().icon().cacheKey(), connected.Image().cacheKey());
    EXPECT_EQ(tray.Icon().Image().cacheKey(), connected.Image().cacheKey());
}

TEST_F(CoolTrayIconTest, visibilityIsKeptWithoutANotificationArea) {
    tray.SetIconVisible(true);
    EXPECT_TRUE(tray.IconVisible());
    tray.Refresh();
    EXPECT_TRUE(tray.IconVisible());
    tray.SetIconVisible(false);
    EXPECT_FALSE(tray.IconVisible());
    EXPECT_FALSE(Shown().isVisible());
}

TEST_F(CoolTrayIconTest, onlyADoubleClickOfAnEnabledIconRunsTheHandler) {
    emit Shown().activated(QSystemTrayIcon::Trigger);
    emit Shown().activated(QSystemTrayIcon::Context);
    emit Shown().activated(QSystemTrayIcon::MiddleClick);
    EXPECT_EQ(doubleClicks, 0);
    emit Shown().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks, 1);
    tray.SetEnabled(false);
    emit Shown().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks, 1);
    tray.SetEnabled(true);
    emit Shown().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks, 2);
}

TEST_F(CoolTrayIconTest, menuIsOfferedOnlyWhileEnabled) {
    EXPECT_EQ(Shown().contextMenu(), menu.Menu());
    tray.SetEnabled(false);
    EXPECT_EQ(Shown().contextMenu(), nullptr);
    EXPECT_EQ(tray.PopupMenu(), &menu);
    tray.SetEnabled(true);
    EXPECT_EQ(Shown().contextMenu(), menu.Menu());
    tray.SetPopupMenu(nullptr);
    EXPECT_EQ(Shown().contextMenu(), nullptr);
}

TEST_F(CoolTrayIconTest, balloonHintLeavesTheIconAsItWas) {
    const QString toolTip = Shown().toolTip();
    const bool visible = Shown().isVisible();
    tray.ShowBalloonHint(QStringLiteral("Title"), QStringLiteral("Text"));
    EXPECT_EQ(Shown().toolTip(), toolTip);
    EXPECT_EQ(Shown().isVisible(), visible);
    EXPECT_EQ(Shown().contextMenu(), menu.Menu());
}

} // namespace
} // namespace wgmouse
