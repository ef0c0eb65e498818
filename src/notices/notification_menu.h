#pragma once

#include "platform/tray/popup_menu.h"
#include "profiles/settings_store.h"

#include <vector>

namespace wgmouse {

// The tray menu's "Notifications" items: each kind's item shows a check mark
// while that kind is on, and choosing it turns the kind on or off; the
// thresholds of the battery warning show a mark at the one in use. A choice
// holds at once for this run and is saved in config.ini.
class NotificationMenu {
public:
    // `trayMenu` holds the items (window_menus.h); `settings` are the ones
    // the notices read, `files` saves them.
    NotificationMenu(TntPopupMenu& trayMenu, NotificationSettings& settings,
                     const SettingsStore& files);
    // The items do nothing any more: the menu outlives this.
    ~NotificationMenu();
    NotificationMenu(const NotificationMenu&) = delete;
    NotificationMenu& operator=(const NotificationMenu&) = delete;

private:
    void Save();
    void ShowThreshold();

    std::vector<TTntMenuItem*> items_;
    std::vector<TTntMenuItem*> thresholdItems_;
    NotificationSettings& settings_;
    const SettingsStore& files_;
};

} // namespace wgmouse
