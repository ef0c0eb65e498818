#pragma once

#include "platform/tray/popup_menu.h"
#include "window_parts/text_id.h"

#include <QString>
#include <array>

namespace wgmouse {

class TSkin;
struct TSkinButton;

// Sizes every owner-drawn menu item takes; written just before a menu opens
// at a control, so the menu is as wide as the control.
struct MenuMetrics {
    int menuWidth = 0;
    int itemWidth = 0;
    int itemHeight = 19;
};

// The popup menus of the configuration window with their items, named as
// the captions and handlers find them.
struct WindowMenus {
    WindowMenus();

    // `Config` (the default item), `Notifications`, a line, `Exit`.
    // `Notifications` holds one item per kind of notification (named as their
    // config.ini keys), a line, and `BatteryLowPercent` with the thresholds
    // of the battery warning, each tagged with its percentage.
    TntPopupMenu trayIcon{QStringLiteral("TntPopupMenuTrayIcon")};
    // `LanguageEng`, `LanguageChS`, `LanguageChT`, tagged 0, 1, 2.
    TntPopupMenu language{QStringLiteral("TntPopupMenuLanguage")};
    // The functions a mouse button can take, leaf items tagged with their
    // function template; `KeyboardRepeat` and `Macro` stay hidden.
    TntPopupMenu buttonConfig{QStringLiteral("TntPopupMenuButtonConfig")};
};

// An item's caption and the language row it is read from.
struct MenuCaptionRow {
    const char* itemName;
    TextId text;
};
inline constexpr int MenuCaptionRowCount = 60;
// Every menu item except the language items, in the order captions are set.
extern const std::array<MenuCaptionRow, MenuCaptionRowCount> MenuCaptionRows;

// The items of the tray menu's `Notifications`, each named as the config.ini
// key of the kind it turns on and off.
inline constexpr std::array<const char*, 5> NotificationItemNames = {
    "NotifyBatteryLow", "NotifyFullyCharged", "NotifyDpiChange", "NotifyProfileSwitch",
    "NotifyWriteFailed"};

// The thresholds of the battery warning the tray menu offers, in percent.
inline constexpr std::array<int, 5> BatteryLowPercentChoices = {10, 15, 20, 25, 30};

// The language items and the table whose own name each shows.
inline constexpr std::array<const char*, 3> LanguageItemNames = {"LanguageEng", "LanguageChS",
                                                                 "LanguageChT"};

// Gives every item below `item` MeasureMenuItem as its measure handler and
// every leaf `handler` as its click handler. False, changing nothing, when
// `item` has no sub-items.
bool InstallMenuHandlers(TTntMenuItem& item, const TTntMenuItem::ClickHandler& handler,
                         const MenuMetrics& metrics);

// The size of an owner-drawn item: the width of the metrics, and their height
// unless the item is a separator line, which keeps its own.
void MeasureMenuItem(const MenuMetrics& metrics, const TTntMenuItem& item, int& width, int& height);

enum class PopupPlacement { Below, BesideRight };

// Opens `menu` at a control of `skin` (below it, or beside its right edge),
// as wide as the control, and returns once the menu has closed and the chosen
// item's handler has run. Nothing happens for a skin not shown on a window.
void PopupAtControl(TntPopupMenu& menu, const TSkin& skin, const TSkinButton& control,
                    PopupPlacement placement, MenuMetrics& metrics);

} // namespace wgmouse
