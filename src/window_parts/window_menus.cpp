/*
 * Builds the configuration window's three popup menus, names every item so captions and handlers
 * can find it, and sizes and places owner-drawn menus at a skin control. The WindowMenus
 * constructor fills the tray and language menus itself and hands the button menu to
 * BuildButtonConfigMenu. Each item starts with its own name as its caption, and MenuCaptionRows
 * pairs those names with language rows. InstallMenuHandlers hooks MeasureMenuItem onto a finished
 * tree, reading the same MenuMetrics that PopupAtControl writes just before a menu opens. Its
 * lambdas capture the metrics by reference, so the MenuMetrics object must outlive every menu it
 * was installed on.
 */
#include "window_parts/window_menus.h"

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
    // Each name is used twice, as the item's lookup name and as its caption until a caption from
    // the language table replaces it.
    for (const char* name : names) {
        TTntMenuItem& item = parent.Add(QString::fromLatin1(name), QString::fromLatin1(name));
        // The payload is whatever FindFunctionTemplate returns for this exact name, so the strings
        // in the lists below must match the template names.
        item.SetPayload(FindFunctionTemplate(name));
    }
}

// Sub-menu items are named and captioned the same way as leaves, but they carry no payload; their
// children carry it.
TTntMenuItem& AddSubMenu(TTntMenuItem& parent, const char* name) {
    return parent.Add(QString::fromLatin1(name), QString::fromLatin1(name));
}

// The order of the calls below is the order of the items in the menu: top-level functions, the
// three themed sub-menus, the hidden entries, then the DPI and key items.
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
    // KeyboardRepeat is added at the top level on its own so that the next line can reach it as
    // the newest item.
    AddFunctionItems(root, {"KeyboardRepeat"});
    // Count() - 1 is the index of the item just added, KeyboardRepeat, which stays in the tree
    // (and so gets handlers) but is never shown.
    root.Items(root.Count() - 1).SetVisible(false);
    TTntMenuItem& macro = AddSubMenu(root, "Macro");
    AddFunctionItems(macro, {"MacroSelect"});
    // The Macro sub-menu and its MacroSelect child stay in the tree for handlers and captions, but
    // the sub-menu is hidden.
    macro.SetVisible(false);
    AddFunctionItems(root, {"DpiInc", "DpiDec", "FireKey", "KeyDisable"});
}

} // namespace

const std::array<MenuCaptionRow, MenuCaptionRowCount> MenuCaptionRows = {{
    {"Config", TextId::ControlPanel},
    {"Exit", TextId::Exit},
    {"Notifications", TextId::Notifications},
    {"NotifyBatteryLow", TextId::NotifyBatteryLowItem},
    {"NotifyFullyCharged", TextId::NotifyFullyChargedItem},
    {"NotifyDpiChange", TextId::NotifyDpiChangedItem},
    {"NotifyProfileSwitch", TextId::NotifyProfileSwitchedItem},
    {"NotifyWriteFailed", TextId::NotifyWriteFailedItem},
    {"BatteryLowPercent", TextId::BatteryLowThresholdMenu},
    {"Macro", TextId::Macro},
    {"MacroManagement", TextId::MacroManager},
    {"MacroSelect", TextId::Select},
    {"MultiMedia", TextId::Multimedia},
    {"MediaCenter", TextId::MediaPlayer},
    {"PreviousTrack", TextId::PreviousTrack},
    {"NextTrack", TextId::NextTrack},
    {"PlayPause", TextId::PlayPause},
    {"Stop", TextId::Stop},
    {"Mute", TextId::Mute},
    {"VolInc", TextId::VolumeUp},
    {"VolDec", TextId::VolumeDown},
    {"DpiInc", TextId::DpiUp},
    {"DpiDec", TextId::DpiDown},
    {"Editor", TextId::EditMenu},
    {"Copy", TextId::Copy},
    {"Cut", TextId::Cut},
    {"New", TextId::NewDocument},
    {"Open", TextId::Open},
    {"Paste", TextId::Paste},
    {"Print", TextId::Print},
    {"Repeat", TextId::Redo},
    {"Save", TextId::Save},
    {"SelectAll", TextId::SelectAll},
    {"Cancel", TextId::Undo},
    {"KeyCtrl", TextId::ControlKey},
    {"KeyAlt", TextId::AltKey},
    {"KeyShift", TextId::ShiftKey},
    {"WindowGUI", TextId::WindowsKey},
    {"Window", TextId::WindowsMenu},
    {"MyComputer", TextId::MyComputer},
    {"WindowMail", TextId::Mail},
    {"ACHome", TextId::Home},
    {"WindowWebSearch", TextId::WebSearch},
    {"WindowFiles", TextId::File},
    {"CloseWindow", TextId::CloseWindow},
    {"Search", TextId::Search},
    {"Max", TextId::Maximized},
    {"Min", TextId::Minimized},
    {"Desktop", TextId::ShowDesktop},
    {"Execute", TextId::Run},
    {"MouseBtnLeft", TextId::Click},
    {"MouseBtnRight", TextId::RightClick},
    {"MouseBtnMid", TextId::MiddleButton},
    {"MouseBtnLDBClick", TextId::DoubleClick},
    {"KeyboardRepeat", TextId::KeyboardKeys},
    {"HotKey", TextId::ComboKey},
    {"MouseBtn4B", TextId::Backward},
    {"MouseBtn5F", TextId::Forward},
    {"FireKey", TextId::FireKey},
    {"KeyDisable", TextId::Disable},
}};

// Only the tray's Config, Notifications and Exit items and the threshold sub-menu are named here;
// the language and button menus come from LanguageItemNames and BuildButtonConfigMenu.
WindowMenus::WindowMenus() {
    TTntMenuItem& config = trayIcon.Items().Add(QStringLiteral("Config"), QStringLiteral("Config"));
    // Marks Config as the tray menu's default item.
    config.SetDefault(true);
    TTntMenuItem& notifications = AddSubMenu(trayIcon.Items(), "Notifications");
    // Notification items carry neither payload nor tag; their names alone identify the setting
    // they toggle.
    for (const char* name : NotificationItemNames) {
        notifications.Add(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    notifications.AddLine();
    // The threshold sub-menu sits after the line inside Notifications, below the five toggles.
    TTntMenuItem& thresholds = AddSubMenu(notifications, "BatteryLowPercent");
    // For 15 the item is named "BatteryLowPercent15", shows "15 %" and has tag 15, so a handler
    // can read the percentage from the tag instead of parsing the name.
    for (const int percent : BatteryLowPercentChoices) {
        // A number and a sign read the same in every language.
        thresholds
            .Add(QStringLiteral("BatteryLowPercent%1").arg(percent),
                 QStringLiteral("%1 %").arg(percent))
            .SetTag(percent);
    }
    trayIcon.Items().AddLine();
    trayIcon.Items().Add(QStringLiteral("Exit"), QStringLiteral("Exit"));

    // The tag is the item's position in LanguageItemNames (LanguageEng 0, LanguageChS 1,
    // LanguageChT 2), so reordering that array changes which tag means which language.
    for (std::size_t index = 0; index < LanguageItemNames.size(); ++index) {
        const QString name = QString::fromLatin1(LanguageItemNames[index]);
        language.Items().Add(name, name).SetTag(static_cast<std::intptr_t>(index));
    }

    BuildButtonConfigMenu(buttonConfig.Items());
}

// Walks the tree depth first: every child gets the measure handler, sub-menus are descended into
// instead of getting a click handler, and only leaves get `handler`.
bool InstallMenuHandlers(TTntMenuItem& item, const TTntMenuItem::ClickHandler& handler,
                         const MenuMetrics& metrics) {
    if (item.Count() == 0) {
        return false;
    }
    for (int index = 0; index < item.Count(); ++index) {
        TTntMenuItem& child = item.Items(index);
        // The lambda holds `metrics` by reference, so later writes by PopupAtControl reach items
        // that were hooked up long before.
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

void MeasureMenuItem(const MenuMetrics& metrics, const TTntMenuItem& item, int& width,
                     int& height) {
    width = metrics.itemWidth;
    // Separator lines take the shared width but leave the height unchanged.
    if (!item.IsLine()) {
        height = metrics.itemHeight;
    }
}

void PopupAtControl(TntPopupMenu& menu, const TSkin& skin, const TSkinButton& control,
                    PopupPlacement placement, MenuMetrics& metrics) {
    // With no surface or no widget there is no screen position to convert from, so nothing is
    // written to the metrics and no menu opens.
    if (skin.Surface == nullptr || skin.Surface->widget() == nullptr) {
        return;
    }
    const Rect& area = control.HomeRect;
    // Below places the menu's corner one pixel inside the control's left edge on its bottom edge;
    // BesideRight places it one pixel past the right edge and one below the top.
    const Point anchor = placement == PopupPlacement::BesideRight
                             ? Point{area.right + 1, area.top + 1}
                             : Point{area.left + 1, area.bottom};
    // HomeRect is in the skin widget's coordinates; Popup needs screen coordinates.
    const Point screen = WidgetToScreen(skin.Surface->widget(), anchor);
    // The metrics must be written before Popup, because the measure handlers read them as the menu
    // lays out its items. For a control from left 100 to right 220, the menu width is 119 and the
    // item width is 101.
    metrics.menuWidth = area.right - area.left - 1;
    metrics.itemWidth = metrics.menuWidth - 18;
    metrics.itemHeight = 19;
    menu.Popup(screen.x, screen.y);
}

} // namespace wgmouse
