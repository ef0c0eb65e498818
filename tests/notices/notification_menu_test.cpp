/*
 * Checks that the tray menu's notification items mirror the notification settings and save each
 * change to config.ini. NotificationMenu is built on the menus the window makes, over the settings
 * of a first start, and each click on its items changes the settings, the check marks and the
 * saved file together. Once the menu object is gone, clicks on its items no longer change
 * anything.
 */
#include "notices/notification_menu.h"
#include "profiles/notification_settings_text.h"
#include "profiles/profile_store_fixture.h"
#include "window_parts/window_menus.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// The tray menu as the window builds it, and the settings of a first start.
class NotificationMenuTest : public ::testing::Test, public testing::StoreRig {
protected:
    // Loading is expected to report nothing at first start, so each test begins from the default
    // settings.
    NotificationMenuTest() { EXPECT_EQ(Store().SettingsFiles().LoadSettings(), std::nullopt); }

    NotificationSettings& Settings() { return Store().Settings().notifications; }
    TTntMenuItem& Item(const QString& name) { return *menus_.trayIcon.Find(name); }
    // An empty array when the file is missing, so the contains checks fail instead of stopping the
    // test.
    QByteArray ConfigIni() { return folder_.ReadFile("config.ini").value_or(QByteArray()); }

    // The threshold choices are the children of the BatteryLowPercent item, each named with its
    // percent, such as BatteryLowPercent15.
    QStringList CheckedThresholds() {
        QStringList checked;
        const TTntMenuItem& thresholds = Item(QStringLiteral("BatteryLowPercent"));
        for (int index = 0; index < thresholds.Count(); ++index) {
            if (thresholds.Items(index).Checked()) {
                checked << thresholds.Items(index).Name();
            }
        }
        return checked;
    }

    WindowMenus menus_;
};

// Each item is clicked twice, so its switch is back on before the next entry is checked.
TEST_F(NotificationMenuTest, eachKindsItemShowsItsSwitchAndTurnsItOffAndOnAgain) {
    const NotificationMenu menu(menus_.trayIcon, Settings(), Store().SettingsFiles());
    for (const NotificationSwitch& entry : NotificationSwitches) {
        SCOPED_TRACE(entry.key);
        TTntMenuItem& item = Item(QString::fromLatin1(entry.key));
        EXPECT_TRUE(item.Checked());
        item.Click();
        EXPECT_FALSE(Settings().*entry.field);
        EXPECT_FALSE(item.Checked());
        EXPECT_TRUE(ConfigIni().contains(QByteArray(entry.key) + "=0\n"));
        item.Click();
        EXPECT_TRUE(Settings().*entry.field);
        EXPECT_TRUE(item.Checked());
        EXPECT_TRUE(ConfigIni().contains(QByteArray(entry.key) + "=1\n"));
    }
}

TEST_F(NotificationMenuTest, aChosenThresholdIsMarkedAloneAndSaved) {
    const NotificationMenu menu(menus_.trayIcon, Settings(), Store().SettingsFiles());
    // At first start the default of 15 is the only one marked.
    EXPECT_EQ(CheckedThresholds(), QStringList{QStringLiteral("BatteryLowPercent15")});
    Item(QStringLiteral("BatteryLowPercent25")).Click();
    EXPECT_EQ(Settings().batteryLowPercent, 25);
    EXPECT_EQ(CheckedThresholds(), QStringList{QStringLiteral("BatteryLowPercent25")});
    EXPECT_TRUE(ConfigIni().contains("BatteryLowPercent=25\n"));
}

TEST_F(NotificationMenuTest, aThresholdTheMenuDoesNotOfferIsMarkedNowhere) {
    // 12 is not one of the offered choices, so no item matches it.
    Settings().batteryLowPercent = 12;
    const NotificationMenu menu(menus_.trayIcon, Settings(), Store().SettingsFiles());
    EXPECT_TRUE(CheckedThresholds().isEmpty());
}

TEST_F(NotificationMenuTest, itemsDoNothingOnceTheMenuIsGone) {
    { const NotificationMenu menu(menus_.trayIcon, Settings(), Store().SettingsFiles()); }
    Item(QStringLiteral("NotifyDpiChange")).Click();
    EXPECT_TRUE(Settings().dpiChanged);
}

} // namespace
} // namespace wgmouse
