/*
 * Looks up controls by name in a layout and gathers the nine surface layouts into one list, in the
 * order the functions are called.
 */
#include "windows.h"

namespace wgmouse::skingen {

// Linear search that returns the first control with an equal name, or nullptr when no control has
// it.
const ControlLayout* WindowLayout::Find(const QString& name) const {
    for (const ControlLayout& control : controls) {
        if (control.name == name) {
            return &control;
        }
    }
    return nullptr;
}

std::vector<WindowLayout> AllWindows() {
    return {FrameWindow(),        ButtonPage(),         DpiPage(),
            ConfirmationDialog(), NoticeDialog(),       ComboWindow(),
            FireClickWindow(),    MacroManagerWindow(), SelectMacroWindow()};
}

} // namespace wgmouse::skingen
