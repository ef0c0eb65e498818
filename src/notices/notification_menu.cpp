/*
 * Binds the tray menu's notification items to the shared NotificationSettings. Each switch item
 * flips its field through a pointer to member, each threshold item sets the battery-low percent
 * from its tag, and both save through the settings store. Every item given a handler is kept, so
 * the destructor can clear it.
 */
#include "notices/notification_menu.h"

#include "profiles/notification_settings_text.h"

namespace wgmouse {

NotificationMenu::NotificationMenu(TntPopupMenu& trayMenu, NotificationSettings& settings,
                                   const SettingsStore& files)
    : settings_(settings), files_(files) {
    for (const NotificationSwitch& entry : NotificationSwitches) {
        TTntMenuItem* item = trayMenu.Find(QString::fromLatin1(entry.key));
        // An item missing from the menu is skipped and gets no handler.
        if (item == nullptr) {
            continue;
        }
        items_.push_back(item);
        item->SetChecked(settings_.*entry.field);
        item->SetOnClick([this, field = entry.field](TTntMenuItem& chosen) {
            // Flips the field this entry points at, then mirrors the new value in the check mark.
            settings_.*field = !(settings_.*field);
            chosen.SetChecked(settings_.*field);
            Save();
        });
    }
    if (TTntMenuItem* thresholds = trayMenu.Find(QStringLiteral("BatteryLowPercent"))) {
        for (int index = 0; index < thresholds->Count(); ++index) {
            TTntMenuItem& item = thresholds->Items(index);
            thresholdItems_.push_back(&item);
            items_.push_back(&item);
            item.SetOnClick([this](TTntMenuItem& chosen) {
                // The item's tag holds the percent it offers.
                settings_.batteryLowPercent = static_cast<int>(chosen.Tag());
                Save();
            });
        }
    }
    ShowThreshold();
}

NotificationMenu::~NotificationMenu() {
    for (TTntMenuItem* item : items_) {
        item->SetOnClick({});
    }
}

void NotificationMenu::Save() {
    // The marks are updated before saving, so they show the choice even when saving fails.
    ShowThreshold();
    // Unsaved, the choice still holds for this run.
    static_cast<void>(files_.SaveNotificationSettings());
}

void NotificationMenu::ShowThreshold() {
    // One mark at the threshold in use; none for a value set in config.ini
    // that the menu does not offer.
    for (TTntMenuItem* item : thresholdItems_) {
        item->SetChecked(item->Tag() == settings_.batteryLowPercent);
    }
}

} // namespace wgmouse
