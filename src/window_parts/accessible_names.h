#pragma once

// The names screen readers read for controls whose picture says what they
// are but which carry no text of their own (title bar buttons, sliders beside
// their labels, colour swatches), from the current language table.

#include "skin/skin.h"
#include "window_parts/language_table.h"

namespace wgmouse {

void NameFrameControls(TSkin& frame, const CurrentLanguageTable& language);
void NameButtonPageControls(TSkin& page, const CurrentLanguageTable& language);
void NameDpiPageControls(TSkin& page, const CurrentLanguageTable& language);

// A dialog's close button, for every skinned dialog.
void NameDialogControls(TSkin& dialog, const CurrentLanguageTable& language);

} // namespace wgmouse
