/*
 * Applies the button page's rules over two fixed tables: items edited in the macro manager window,
 * each with its skin and mode, and items offered on one button only. ButtonPage calls
 * ShowButtonOnlyItems and sets the Tag each time a button's menu opens. When an item is chosen it
 * reads the button back with MenuButton, looks the item up with FindMacroWindowItem, and builds
 * the window's starting record with MacroWindowWorkingCopy.
 */
#include "config_window/button_page_rules.h"

#include <array>

namespace wgmouse {

namespace {

// Looked up by exact item name; a name not listed is a fixed function copied in directly.
constexpr std::array<MacroWindowItem, 4> MacroWindowItems = {{
    {"HotKey", "skin_combo.ini", DialogMode::Combo},
    {"KeyboardRepeat", "skin_fire_click.ini", DialogMode::FireClick},
    {"MacroManagement", "skin_macro_manager.ini", DialogMode::MacroManager},
    {"MacroSelect", "skin_select_macro.ini", DialogMode::SelectMacro},
}};

struct ButtonOnlyItem {
    const char* itemName;
    int button;
};

// Buttons here are 0-based, so DpiInc shows only on the fifth button.
constexpr std::array<ButtonOnlyItem, 3> ButtonOnlyItems = {{
    {"DpiInc", 4},
    {"DpiDec", 3},
    {"FireKey", 9},
}};

} // namespace

// A `button` outside 0..11 excludes no slot, so then any slot holding Click counts.
bool OtherButtonHasClick(const ProfileRecord& profile, int button) {
    for (int slot = 0; slot < ButtonCount; ++slot) {
        if (slot != button &&
            profile.buttons[static_cast<std::size_t>(slot)].functionPart.functionIndex ==
                ClickFunctionIndex) {
            return true;
        }
    }
    return false;
}

void CopyFunctionPart(ActionRecord& slot, const FunctionTemplate& functionTemplate) {
    slot.functionPart = functionTemplate;
}

const MacroWindowItem* FindMacroWindowItem(std::string_view itemName) {
    for (const MacroWindowItem& item : MacroWindowItems) {
        if (item.itemName == itemName) {
            return &item;
        }
    }
    return nullptr;
}

ActionRecord MacroWindowWorkingCopy(const ActionRecord& slot, DialogMode mode,
                                    const FunctionTemplate& functionTemplate) {
    ActionRecord copy;
    // The single-key window starts from a default record with only the slot's function part.
    if (mode == DialogMode::FireClick) {
        copy.functionPart = slot.functionPart;
    } else {
        copy = slot;
    }
    // A button that already has this function keeps its settings.
    if (copy.functionPart.functionIndex != functionTemplate.functionIndex) {
        CopyFunctionPart(copy, functionTemplate);
    }
    return copy;
}

void ShowButtonOnlyItems(TntPopupMenu& menu, int button) {
    for (const ButtonOnlyItem& only : ButtonOnlyItems) {
        if (TTntMenuItem* item = menu.Find(QString::fromLatin1(only.itemName))) {
            // Items the menu does not have are skipped.
            item->SetVisible(only.button == button);
        }
    }
}

std::optional<int> MenuButton(const TntPopupMenu& menu) {
    // A Tag outside 0..11 means no button, and the chosen item is ignored.
    if (menu.Tag() < 0 || menu.Tag() >= ButtonCount) {
        return std::nullopt;
    }
    return static_cast<int>(menu.Tag());
}

} // namespace wgmouse
