#include "window_parts/button_function_text.h"

#include "macros/key_names.h"

namespace wgmouse {

QString ButtonFunctionText(const ActionRecord& button, const LanguageTable& table) {
    // ActionText cuts a macro name in the record it is given; the button keeps its bytes.
    ActionRecord copy = button;
    switch (button.functionPart.Kind()) {
    case ActionKind::HotKey:
        return ActionText(DialogMode::Combo, copy);
    case ActionKind::KeyboardKey:
        return ActionText(DialogMode::FireClick, copy);
    case ActionKind::Macro:
        return ActionText(DialogMode::SelectMacro, copy);
    default:
        return table.RowText(button.functionPart.functionIndex);
    }
}

} // namespace wgmouse
