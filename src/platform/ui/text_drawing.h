#pragma once

#include "platform/image/bitmap24.h"

#include <QString>
#include <cstdint>

namespace wgmouse {

// Text format flags with the values and meaning of the Windows text drawing
// call the skin layouts were designed with.
enum TextFormat : std::uint32_t {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4, // single lines only
    DT_BOTTOM = 0x8,  // single lines only
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
    DT_EDITCONTROL = 0x2000,
    DT_END_ELLIPSIS = 0x8000,
};

enum FontStyle : std::uint32_t {
    FontBold = 0x1,
    FontItalic = 0x2,
    FontUnderline = 0x4,
    FontStrikeOut = 0x8,
};

// The application's interface font at a point size (at 96 pixels per inch,
// as the skins were drawn) with a style and a colour 0x00BBGGRR.
struct TextFont {
    std::int32_t pointSize = 8;
    std::uint32_t style = 0;
    ColourRef colour = 0;

    friend bool operator==(const TextFont&, const TextFont&) = default;
};

// Draws text into rect of target (skin pixels), antialiased at the picture's
// own resolution and clipped to rect, and
// returns the height of the text. With DT_CALCRECT nothing is drawn: the
// rectangle's right and bottom edges are moved to bound the text (a single
// line is measured whole, without its ellipsis; broken text by its widest
// line and all its lines). Without DT_NOPREFIX "&&" stands for "&" and a
// lone "&" is dropped. A QGuiApplication must exist.
std::int32_t DrawTextW(Bitmap24& target, const QString& text, Rect& rect, std::uint32_t format,
                       const TextFont& font);

} // namespace wgmouse
