#pragma once

#include "layout.h"

#include <vector>

namespace wgmouse::skingen {

// The layout table of every skinned surface, one function per surface.
WindowLayout FrameWindow();        // skin_config.ini
WindowLayout ButtonPage();         // skin_button_control.ini
WindowLayout DpiPage();            // skin_dpi_control.ini
WindowLayout ConfirmationDialog(); // skin_message.ini
WindowLayout NoticeDialog();       // skin_message_hint.ini
WindowLayout ComboWindow();        // skin_combo.ini
WindowLayout FireClickWindow();    // skin_fire_click.ini
WindowLayout MacroManagerWindow(); // skin_macro_manager.ini
WindowLayout SelectMacroWindow();  // skin_select_macro.ini

std::vector<WindowLayout> AllWindows();

// Where the pages lie inside the frame; the page surfaces have this size.
QRect PagePlace();

} // namespace wgmouse::skingen
