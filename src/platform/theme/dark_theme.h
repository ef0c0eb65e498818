#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace wgmouse {

// The colours and font of the program's own toolkit windows (popup menus,
// file and colour dialogs), so that they sit over the dark skin without a
// light default look. The skin pictures carry their colours baked in, so
// there is no colour source to read at run time; these match the skins'
// artwork: near-black surfaces, light grey text, one cyan accent.
QPalette DarkPalette();

// The accent of the skins' artwork: what marks the keyboard focus.
QColor AccentColour();

// The face the skins' captions are drawn in, at the size of a menu caption.
QFont SkinFont();

// Gives `widget` and its children the dark palette and the skin's font.
void ApplyDarkTheme(QWidget& widget);

} // namespace wgmouse
