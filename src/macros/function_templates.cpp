/*
 * Builds the fixed table of button functions; each row pairs a menu item name and an optional
 * second name with the function template the item carries. The templates are constexpr, assembled
 * by Function from a kind, a language-table row, an optional single code and a step list. With and
 * WindowMenuEntry spell out two common step patterns. FindFunctionTemplate searches the table by
 * either name, and the pointers it returns stay valid for the whole run because the table is
 * static.
 */
#include "macros/function_templates.h"

#include <initializer_list>

namespace wgmouse {
namespace {

using namespace KeyCodes;

// One step of a template's list, before it is packed into the step codes and press bits.
struct Step {
    KeyCode code;
    StepAction action;
};

constexpr FunctionTemplate Function(ActionKind kind, std::uint8_t functionIndex,
                                    KeyCode singleCode = 0,
                                    std::initializer_list<Step> steps = {}) {
    FunctionTemplate function;
    function.kind = static_cast<std::uint8_t>(kind);
    function.functionIndex = functionIndex;
    function.singleCode = singleCode;
    // AppendStep drops any step past the 40th.
    for (const Step& step : steps) {
        AppendStep(function, step.code, step.action);
    }
    // The check is set once, after the count is known, since AppendStep leaves it alone. For
    // example, 4 steps give 4 XOR 0x5A = 0x5E, and 6 steps give 0x5C.
    function.stepCheck = static_cast<std::uint8_t>(function.stepCount ^ StepCheckMask);
    return function;
}

constexpr Step Press(KeyCode code) {
    return {code, StepAction::Press};
}
constexpr Step Release(KeyCode code) {
    return {code, StepAction::Release};
}

// A modifier held around one key: modifier press, key press, key release,
// modifier release.
constexpr FunctionTemplate With(ActionKind kind, std::uint8_t functionIndex, KeyCode modifier,
                                KeyCode key) {
    // Always four steps, so the step check is 0x5E.
    return Function(kind, functionIndex, 0,
                    {Press(modifier), Press(key), Release(key), Release(modifier)});
}

// Opens the window menu with Alt+Space, then picks its entry by letter.
constexpr FunctionTemplate WindowMenuEntry(std::uint8_t functionIndex, KeyCode letter) {
    // Six steps: Alt+Space opens the menu, then the letter is pressed and released.
    return Function(ActionKind::Window, functionIndex, 0,
                    {Press(LeftAlt), Press(Spacebar), Release(Spacebar), Release(LeftAlt),
                     Press(letter), Release(letter)});
}

// A short name for Letter, used to keep the table rows readable.
constexpr KeyCode L(char letter) {
    return Letter(letter);
}

using enum ActionKind;

// Function indexes are rows of the language table; the comment names the
// English text of that row.
constexpr std::array<FunctionTemplateRow, FunctionTemplateCount> Rows = {{
    {"MacroManagement", "MacroSelect", Function(Macro, 7)}, // "Macro"
    {"KeyboardRepeat", "", Function(KeyboardKey, 17)},      // "Keyboard keys"
    {"HotKey", "", Function(HotKey, 19)},                   // "Combo Key"
    {"MouseBtnLeft", "", Function(MouseButton, 13, MouseLeft)},
    {"MouseBtnRight", "", Function(MouseButton, 14, MouseRight)},
    {"MouseBtnMid", "", Function(MouseButton, 15, MouseMiddle)},
    {"MouseBtn4B", "", Function(MouseButton, 20, MouseBackward)},
    {"MouseBtn5F", "", Function(MouseButton, 21, MouseForward)},
    {"MouseBtnLDBClick", "",
     Function(MouseButton, 16, 0,
              {Press(MouseLeft), Release(MouseLeft), Press(MouseLeft), Release(MouseLeft)})},
    {"MediaCenter", "", Function(MultiMedia, 22, MediaSelect)},
    {"PreviousTrack", "", Function(MultiMedia, 23, PreviousTrack)},
    {"NextTrack", "", Function(MultiMedia, 24, NextTrack)},
    {"PlayPause", "", Function(MultiMedia, 25, PlayPause)},
    {"Stop", "", Function(MultiMedia, 26, MediaStop)},
    {"Mute", "", Function(MultiMedia, 27, Mute)},
    {"VolInc", "", Function(MultiMedia, 28, VolumeUp)},
    {"VolDec", "", Function(MultiMedia, 29, VolumeDown)},
    {"Copy", "", With(Editor, 36, LeftCtrl, L('C'))},
    {"Cut", "", With(Editor, 37, LeftCtrl, L('X'))},
    {"New", "", With(Editor, 38, LeftCtrl, L('N'))},
    {"Open", "", With(Editor, 39, LeftCtrl, L('O'))},
    {"Paste", "", With(Editor, 40, LeftCtrl, L('V'))},
    {"Print", "", With(Editor, 41, LeftCtrl, L('P'))},
    {"Repeat", "", With(Editor, 42, LeftCtrl, L('Y'))}, // "Redo"
    {"Save", "", With(Editor, 43, LeftCtrl, L('S'))},
    {"SelectAll", "", With(Editor, 44, LeftCtrl, L('A'))},
    {"Cancel", "", With(Editor, 45, LeftCtrl, L('Z'))}, // "Undo"
    {"KeyCtrl", "", Function(Editor, 62, LeftCtrl)},
    {"KeyAlt", "", Function(Editor, 63, LeftAlt)},
    {"KeyShift", "", Function(Editor, 64, LeftShift)},
    {"WindowGUI", "", Function(Editor, 57, LeftWin)},
    {"MyComputer", "", Function(Window, 46, MyComputer)},
    {"ACHome", "", Function(Window, 47, BrowserHome)},
    {"CloseWindow", "", With(Window, 48, LeftAlt, F4)},
    {"Search", "", With(Window, 49, LeftCtrl, L('F'))},
    {"Max", "", WindowMenuEntry(50, L('X'))}, // "Maximized"
    {"Min", "", WindowMenuEntry(51, L('N'))}, // "Minimized"
    {"Desktop", "", With(Window, 52, LeftWin, L('D'))},
    {"Execute", "", With(Window, 53, LeftWin, L('R'))}, // "Run"
    {"WindowMail", "", Function(Window, 58, Mail)},
    {"WindowWebSearch", "", Function(Window, 59, BrowserSearch)},
    {"WindowFiles", "", With(Window, 60, LeftAlt, L('F'))}, // "File"
    {"DpiInc", "", Function(Device, 31)},
    {"DpiDec", "", Function(Device, 32)},
    {"FireKey", "", Function(Device, 4)},
    // "Disable" is one step that releases no key, which the mouse takes as doing nothing.
    {"KeyDisable", "", Function(Device, 56, 0, {Release(None)})},
}};

} // namespace

// The whole table, in row order.
const std::array<FunctionTemplateRow, FunctionTemplateCount>& FunctionTemplates() {
    return Rows;
}

const FunctionTemplate* FindFunctionTemplate(std::string_view itemName) {
    for (const FunctionTemplateRow& row : Rows) {
        // The first row whose item name, or non-empty shared name, equals `itemName` wins. An
        // empty shared name never matches, so "MacroSelect" finds the macro row while an empty
        // query only finds a row with an empty item name.
        if (row.itemName == itemName ||
            (!row.sharedItemName.empty() && row.sharedItemName == itemName)) {
            return &row.functionTemplate;
        }
    }
    // Returns null when no row carries the name, which MacroFunction turns into a zeroed template.
    return nullptr;
}

} // namespace wgmouse
