#pragma once

// The names screen readers read for controls whose picture says what they
// are but which carry no text of their own (title bar buttons, sliders beside
// their labels, colour swatches), from the current language table.

#include "config_window/language_table.h"
#include "skin/skin.h"

namespace wgmouse {

// Rows of the language tables that only screen readers read.
namespace AccessibleRow {
constexpr int Minimise = 114;
constexpr int Close = 115;
constexpr int WebSite = 116;
constexpr int Help = 117;
constexpr int NewProfile = 118;
constexpr int RenameProfile = 119;
constexpr int Battery = 120;
constexpr int LightColour = 121;
constexpr int SteadyLight = 122;
constexpr int BreathingLight = 123;
constexpr int DpiLevel = 124;  // followed by the level's number
constexpr int DpiColour = 125; // followed by the level's number
constexpr int ScrollByLines = 126;
constexpr int ScrollOnePage = 127;
constexpr int Hertz = 128; // "%1" stands for the number
} // namespace AccessibleRow

void NameFrameControls(TSkin& frame, const CurrentLanguageTable& language);
void NameButtonPageControls(TSkin& page, const CurrentLanguageTable& language);
void NameDpiPageControls(TSkin& page, const CurrentLanguageTable& language);

// A dialog's close button, for every skinned dialog.
void NameDialogControls(TSkin& dialog, const CurrentLanguageTable& language);

} // namespace wgmouse
