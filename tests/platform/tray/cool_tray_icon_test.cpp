/*
 * Tests TCoolTrayIcon by inspecting the QSystemTrayIcon it owns as a child object, found with
 * findChild. Before each test the fixture wires up a double-click counter and a TntPopupMenu. The
 * tests then check how SetHint and SetShowHint, SetIcon, SetEnabled and SetPopupMenu reach the
 * shown icon's tool tip, image, activation handling and context menu. Icons are compared by
 * cacheKey, which matches when both sides hold the same QIcon data.
 */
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
        tray_.SetOnDblClick([this] { ++doubleClicks_; });
        // SetPopupMenu takes the menu's address, and PopupMenu later hands back that same pointer.
        tray_.SetPopupMenu(&menu_);
    }

    // The toolkit's tray icon behind ours, as the desktop sees it.
    QSystemTrayIcon& Shown() { return *tray_.findChild<QSystemTrayIcon*>(); }

    TCoolTrayIcon tray_;
    TntPopupMenu menu_{QStringLiteral("TntPopupMenuTrayIcon")};
    int doubleClicks_ = 0;
};

TEST_F(CoolTrayIconTest, startsHiddenWithTheBuiltInIcon) {
    EXPECT_FALSE(tray_.IconVisible());
    EXPECT_FALSE(tray_.Icon().Empty());
    // A fresh tray already carries the built-in icon, and the shown QSystemTrayIcon holds the same
    // image data.
    EXPECT_EQ(Shown().icon().cacheKey(), tray_.Icon().Image().cacheKey());
    EXPECT_TRUE(tray_.Enabled());
}

TEST_F(CoolTrayIconTest, hintIsShownOnlyWhileHintsAreOn) {
    tray_.SetHint(QStringLiteral("Wireless Gaming Mouse"));
    // A hint alone changes nothing visible: the tool tip stays empty until SetShowHint(true), and
    // Hint() keeps the text either way.
    EXPECT_EQ(Shown().toolTip(), QString());
    tray_.SetShowHint(true);
    EXPECT_EQ(Shown().toolTip(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(tray_.Hint(), QStringLiteral("Wireless Gaming Mouse"));
    tray_.SetShowHint(false);
    EXPECT_EQ(Shown().toolTip(), QString());
}

TEST_F(CoolTrayIconTest, newIconIsShown) {
    QPixmap picture(16, 16);
    picture.fill(Qt::green);
    const TIcon connected{QIcon(picture)};
    tray_.SetIcon(connected);
    EXPECT_EQ(Shown().icon().cacheKey(), connected.Image().cacheKey());
    EXPECT_EQ(tray_.Icon().Image().cacheKey(), connected.Image().cacheKey());
}

TEST_F(CoolTrayIconTest, visibilityIsKeptWithoutANotificationArea) {
    tray_.SetIconVisible(true);
    EXPECT_TRUE(tray_.IconVisible());
    // IconVisible reports what was asked for, even where the offscreen test platform offers no
    // notification area, and Refresh does not reset it.
    tray_.Refresh();
    EXPECT_TRUE(tray_.IconVisible());
    tray_.SetIconVisible(false);
    EXPECT_FALSE(tray_.IconVisible());
    EXPECT_FALSE(Shown().isVisible());
}

TEST_F(CoolTrayIconTest, onlyADoubleClickOfAnEnabledIconRunsTheHandler) {
    // A single click, a context click and a middle click are all ignored; only DoubleClick reaches
    // the handler.
    emit Shown().activated(QSystemTrayIcon::Trigger);
    emit Shown().activated(QSystemTrayIcon::Context);
    emit Shown().activated(QSystemTrayIcon::MiddleClick);
    EXPECT_EQ(doubleClicks_, 0);
    emit Shown().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks_, 1);
    tray_.SetEnabled(false);
    // A disabled icon drops the double click rather than queueing it, so re-enabling does not
    // replay the missed one.
    emit Shown().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks_, 1);
    tray_.SetEnabled(true);
    emit Shown().activated(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks_, 2);
}

TEST_F(CoolTrayIconTest, menuIsOfferedOnlyWhileEnabled) {
    EXPECT_EQ(Shown().contextMenu(), menu_.Menu());
    tray_.SetEnabled(false);
    // Disabling detaches the menu from the shown icon, but the tray still remembers it, so
    // SetEnabled(true) restores it.
    EXPECT_EQ(Shown().contextMenu(), nullptr);
    EXPECT_EQ(tray_.PopupMenu(), &menu_);
    tray_.SetEnabled(true);
    EXPECT_EQ(Shown().contextMenu(), menu_.Menu());
    tray_.SetPopupMenu(nullptr);
    EXPECT_EQ(Shown().contextMenu(), nullptr);
}

TEST_F(CoolTrayIconTest, balloonHintLeavesTheIconAsItWas) {
    const QString toolTip = Shown().toolTip();
    const bool visible = Shown().isVisible();
    tray_.ShowBalloonHint(QStringLiteral("Title"), QStringLiteral("Text"));
    EXPECT_EQ(Shown().toolTip(), toolTip);
    EXPECT_EQ(Shown().isVisible(), visible);
    // Showing the balloon must leave the tool tip, the visibility and the context menu untouched.
    EXPECT_EQ(Shown().contextMenu(), menu_.Menu());
}

} // namespace
} // namespace wgmouse
