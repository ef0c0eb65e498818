#pragma once

#include "layout_builder.h"

namespace wgmouse::skingen {

// The parts every dialog shares: the title band with its caption and the
// close button in the top-right corner.
// `titles` are every title the program gives the dialog.
void AddDialogChrome(LayoutBuilder& layout, int width, std::vector<QString> titles);

// The command buttons at the bottom right, right to left from the last name.
void AddCommandButtons(LayoutBuilder& layout, int right, int top,
                       const std::vector<std::pair<QString, TextId>>& namesAndTexts);

constexpr int DialogTitleHeight = 44;
constexpr int CommandWidth = 120;
constexpr int CommandHeight = 36;
constexpr int DialogCornerCut = 10;

} // namespace wgmouse::skingen
