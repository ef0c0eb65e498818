/*
 * Builds the tray, language and button-config popup menus and gives their items measure and click
 * handlers. Every item's name doubles as its caption, and the caption table pairs each tray and
 * button-config name with a row number. InstallMenuHandlers gives each item a measure handler that
 * holds the caller's MenuMetrics by reference. PopupAtControl writes the current control's sizes
 * into that same object before it shows a menu. The metrics object must therefore outlive the
 * menus, and whatever it holds when an item is measured is what the item gets.
 */
#include "config_window/window_menus.h"

#include "macros/function_templates.h"
#include "platform/forms/screen_position.h"
#include "platform/ui/skin_surface.h"
#include "skin/skin.h"

#include <cstdint>
#include <initializer_list>

namespace wgmouse {

namespace {

// Items whose function has its own template; the others open sub-menus.
void AddFunctionItems(TTntMenuItem& parent, std::initializer_list<const char*> names) {
    // Each item's payload is whatever FindFunctionTemplate returns for the item's name. Sub-menu
    // headers made by AddSubMenu get no payload.
    for (const char* name : names) {
        TTntMenuItem& item = parent.Add(QString::fromLatin1(name), QString::fromLatin1(name));
        item.SetPayload(FindFunctionTemplate(name));
    }
}

TTntMenuItem& AddSubMenu(TTntMenuItem& parent, const char* name) {
    return parent.Add(QString::fromLatin1(name), QString::fromLatin1(name));
}

// The items appear in the order they are added here, which is not the order of MenuCaptionRows.
void BuildButtonConfigMenu(TTntMenuItem& root) {
    AddFunctionItems(root, {"MacroManagement", "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid",
                            "MouseBtn5F", "MouseBtn4B", "MouseBtnLDBClick", "HotKey"});
    AddFunctionItems(AddSubMenu(root, "Editor"),
                     {"Copy", "Cut", "New", "Open", "Paste", "Print", "Repeat", "Save", "SelectAll",
                      "Cancel", "KeyCtrl", "KeyAlt", "KeyShift", "WindowGUI"});
    AddFunctionItems(AddSubMenu(root, "MultiMedia"),
                     {"MediaCenter", "PreviousTrack", "NextTrack", "PlayPause", "Stop", "Mute",
                      "VolInc", "VolDec"});
    AddFunctionItems(AddSubMenu(root, "Window"),
                     {"MyComputer", "WindowMail", "ACHome", "WindowWebSearch", "CloseWindow",
                      "Search", "Max", "Min", "WindowFiles", "Desktop", "Execute"});
    AddFunctionItems(root, {"KeyboardRepeat"});
    // Count() - 1 is the KeyboardRepeat item just added. It stays in the tree, so it still gets
    // handlers, but it is not shown.
    root.Items(root.Count() - 1).SetVisible(false);
    TTntMenuItem& macro = AddSubMenu(root, "Macro");
    AddFunctionItems(macro, {"MacroSelect"});
    // The whole Macro sub-menu is hidden, along with its MacroSelect item.
    macro.SetVisible(false);
    AddFunctionItems(root, {"DpiInc", "DpiDec", "FireKey", "KeyDisable"});
}

} // namespace

// Holds 53 rows: one for every name in the tray and button-config menus, but none for the language
// items. Each name appears only once.
const std::array<MenuCaptionRow, MenuCaptionRowCount> MenuCaptionRows = {{
    {"Config", 5},
    {"Exit", 6},
    {"Macro", 7},
    {"MacroManagement", 54},
    {"MacroSelect", 55},
    {"MultiMedia", 8},
    {"MediaCenter", 22},
    {"PreviousTrack", 23},
    {"NextTrack", 24},
    {"PlayPause", 25},
    {"Stop", 26},
    {"Mute", 27},
    {"VolInc", 28},
    {"VolDec", 29},
    {"DpiInc", 31},
    {"DpiDec", 32},
    {"Editor", 11},
    {"Copy", 36},
    {"Cut", 37},
    {"New", 38},
    {"Open", 39},
    {"Paste", 40},
    {"Print", 41},
    {"Repeat", 42},
    {"Save", 43},
    {"SelectAll", 44},
    {"Cancel", 45},
    {"KeyCtrl", 62},
    {"KeyAlt", 63},
    {"KeyShift", 64},
    {"WindowGUI", 57},
    {"Window", 12},
    {"MyComputer", 46},
    {"WindowMail", 58},
    {"ACHome", 47},
    {"WindowWebSearch", 59},
    {"WindowFiles", 60},
    {"CloseWindow", 48},
    {"Search", 49},
    {"Max", 50},
    {"Min", 51},
    {"Desktop", 52},
    {"Execute", 53},
    {"MouseBtnLeft", 13},
    {"MouseBtnRight", 14},
    {"MouseBtnMid", 15},
    {"MouseBtnLDBClick", 16},
    {"KeyboardRepeat", 17},
    {"HotKey", 19},
    {"MouseBtn4B", 20},
    {"MouseBtn5F", 21},
    {"FireKey", 4},
    {"KeyDisable", 56},
}};

// The Config item is the tray menu's default item, and a separator line sits between it and Exit.
WindowMenus::WindowMenus() {
    TTntMenuItem& config = trayIcon.Items().Add(QStringLiteral("Config"), QStringLiteral("Config"));
    config.SetDefault(true);
    trayIcon.Items().AddLine();
    trayIcon.Items().Add(QStringLiteral("Exit"), QStringLiteral("Exit"));

    for (std::size_t index = 0; index < LanguageItemNames.size(); ++index) {
        const QString name = QString::fromLatin1(LanguageItemNames[index]);
        // The tag holds the item's index in LanguageItemNames.
        language.Items().Add(name, name).SetTag(static_cast<std::intptr_t>(index));
    }

    BuildButtonConfigMenu(buttonConfig.Items());
}

// Returns false only when the item has no children. The result of each nested call is ignored.
// Every child gets the measure handler, but only leaves get the click handler, so sub-menu headers
// never receive it.
bool InstallMenuHandlers(TTntMenuItem& item, const TTntMenuItem::ClickHandler& handler,
                         const MenuMetrics& metrics) {
    if (item.Count() == 0) {
        return false;
    }
    for (int index = 0; index < item.Count(); ++index) {
        TTntMenuItem& child = item.Items(index);
        // The lambda holds metrics by reference and reads it each time it runs, not once when it
        // is installed.
        child.SetOnMeasureItem([&metrics](TTntMenuItem& measured, int& width, int& height) {
            MeasureMenuItem(metrics, measured, width, height);
        });
        if (child.Count() > 0) {
            InstallMenuHandlers(child, handler, metrics);
        } else {
            child.SetOnClick(handler);
        }
    }
    return true;
}

// Separator lines take the full item width but keep their own height.
void MeasureMenuItem(const MenuMetrics& metrics, const TTntMenuItem& item, int& width,
                     int& height) {
    width = metrics.itemWidth;
    if (!item.IsLine()) {
        height = metrics.itemHeight;
    }
}

void PopupAtControl(TntPopupMenu& menu, const TSkin& skin, const TSkinButton& control,
                    PopupPlacement placement, MenuMetrics& metrics) {
    if (skin.Surface == nullptr || skin.Surface->widget() == nullptr) {
        return;
    }
    const Rect& area = control.HomeRect;
    // With BesideRight the menu opens one pixel right of the control's right edge. Otherwise it
    // opens at the control's bottom edge, one pixel in from its left edge.
    const Point anchor = placement == PopupPlacement::BesideRight
                             ? Point{area.right + 1, area.top + 1}
                             : Point{area.left + 1, area.bottom};
    const Point screen = WidgetToScreen(skin.Surface->widget(), anchor);
    // For example, a control spanning left 10 to right 110 gives a menu width of 99, an item width
    // of 81 and an item height of 19. These values are set before Popup so that the measure
    // handlers read this control's sizes.
    metrics.menuWidth = area.right - area.left - 1;
    metrics.itemWidth = metrics.menuWidth - 18;
    metrics.itemHeight = 19;
    menu.Popup(screen.x, screen.y);
}

} // namespace wgmouse
