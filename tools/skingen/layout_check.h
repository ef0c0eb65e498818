#pragma once

#include "layout.h"

#include <QStringList>

namespace wgmouse::skingen {

// Geometry faults in one window's table, each as a sentence naming the
// window and the control; empty when the table is sound. Checked: names are
// present, unique and readable by the engine's line format; rectangles are
// non-empty and inside the window's shape; text rectangles lie inside their
// control (the engine ignores them otherwise); no two controls overlap
// (slanted ones compared row by row).
QStringList CheckLayout(const WindowLayout& window);

// Captions that would not fit their text area when laid out by the engine's
// text drawing, with its four pixels of inset for left and right alignment.
// Needs a QGuiApplication.
QStringList CheckCaptionsFit(const WindowLayout& window);

} // namespace wgmouse::skingen
