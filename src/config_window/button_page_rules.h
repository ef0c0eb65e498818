#pragma once

// The rules of the button page that need no window: which button may change,
// how a chosen function lands in a button's record, and which menu items a
// button is offered.

#include "macros/action_record.h"
#include "macros/key_names.h"
#include "platform/tray/popup_menu.h"
#include "profiles/profile_record.h"

#include <QString>
#include <optional>
#include <string_view>

namespace wgmouse {

// The left mouse button's function: a profile always keeps one button with it,
// or the user could no longer click anything.
inline constexpr std::uint8_t ClickFunctionIndex = 13;

// True when some button other than `button` holds the left-click function.
bool OtherButtonHasClick(const ProfileRecord& profile, int button);

// Writes a fixed function over the button's function part (bytes 37..87);
// bytes 0..36 keep their values.
void CopyFunctionPart(ActionRecord& slot, const FunctionTemplate& functionTemplate);

// The menu items whose function is edited in the macro manager window, with
// that window's skin and mode.
struct MacroWindowItem {
    std::string_view itemName;
    std::string_view skinFileName;
    DialogMode mode;
};
const MacroWindowItem* FindMacroWindowItem(std::string_view itemName);

// What the macro manager window starts from: the single-key window starts
// from the button's function part alone, the others from the whole record.
// The item's template replaces the function part unless the button already
// holds that function.
ActionRecord MacroWindowWorkingCopy(const ActionRecord& slot, DialogMode mode,
                                    const FunctionTemplate& functionTemplate);

// The DPI up and down and fire functions exist only on buttons 5, 4 and 10
// (0-based 4, 3 and 9); each opening of the menu shows those the button has.
void ShowButtonOnlyItems(TntPopupMenu& menu, int button);

// The button whose menu item `item` was chosen in, as the menu's Tag holds it.
std::optional<int> MenuButton(const TntPopupMenu& menu);

} // namespace wgmouse
