#pragma once

#include "layout.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>

namespace wgmouse::skingen {

// The four full-window pictures a skin carries; a control shows the part of
// the picture that matches its state.
enum class SkinState { Normal, Over, Down, Disable };

// One dark palette with a single cyan accent. Backgrounds behind captions are
// flat, because the skin engine picks a caption's default colour from the
// pixel at the centre of its control.
namespace palette {
inline const QColor WindowBackground{0x0e, 0x10, 0x14};
inline const QColor TitleBand{0x13, 0x16, 0x1b};
inline const QColor PageBackground{0x12, 0x15, 0x1a};
inline const QColor Card{0x18, 0x1c, 0x22};
inline const QColor CardBorder{0x25, 0x2b, 0x34};
inline const QColor WindowBorder{0x2c, 0x33, 0x3d};
inline const QColor Face{0x20, 0x25, 0x2d};
inline const QColor FaceBorder{0x34, 0x3c, 0x48};
inline const QColor FaceHover{0x29, 0x30, 0x3a};
inline const QColor FaceDisabled{0x17, 0x1a, 0x1f};
inline const QColor BorderDisabled{0x3a, 0x41, 0x4b};
inline const QColor Well{0x0a, 0x0c, 0x0f};
inline const QColor Accent{0x19, 0xd3, 0xef};
inline const QColor AccentDeep{0x0a, 0x55, 0x63};
inline const QColor AccentDim{0x11, 0x6e, 0x7e};
inline const QColor Text{0xc9, 0xd1, 0xda};
inline const QColor TextBright{0xf2, 0xf6, 0xf9};
inline const QColor TextDim{0x6b, 0x74, 0x80};
inline const QColor TextDisabled{0x4a, 0x51, 0x5b};
inline const QColor Warning{0xe5, 0x48, 0x4d};
inline const QColor CloseHover{0xc4, 0x2b, 0x3a};
inline const QColor ThumbKey{0xff, 0x00, 0xff};
} // namespace palette

// Sizes that the artwork and the engine's geometry rules must share.
namespace metrics {
constexpr int Grid = 8;
// Slider thumbs sit at the top of their track and must fit inside it, so a
// horizontal slider is exactly as high as its thumb picture.
constexpr QSize HorizontalThumb{12, 16};
constexpr QSize VerticalThumb{16, 12};
constexpr int SliderHeight = HorizontalThumb.height();
// The engine splits a spin into a number area and a 15-pixel arrow column
// with one spare pixel column between them.
constexpr int SpinArrowWidth = 15;
constexpr QSize BatteryPicture{44, 22};
constexpr int CheckBoxSide = 16;
constexpr int ControlCornerCut = 4;
} // namespace metrics

// Colours of a control face in one state.
struct FaceColours {
    QColor fill;
    QColor border;
    QColor text;
};
FaceColours ButtonFace(SkinState state);

// A font from the one face the artwork uses, sized in pixels so that the
// pictures do not depend on the screen resolution.
QFont ArtworkFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// A picture to paint in the layout's pixels (size) at scale screen pixels
// per layout pixel: the "@2x" pictures are painted with the same calls at
// scale 2, so their lines and text are drawn at twice the resolution.
QImage ScaledCanvas(QSize size, int scale, QImage::Format format = QImage::Format_RGB32);

// A polygon with its top-left and bottom-right corners cut at 45 degrees.
QPolygon ChamferedOutline(const QRect& rect, int cut);

enum class BorderStyle { Solid, Dotted };

// Fills `rect` with the two corners cut and a one-pixel border, without
// anti-aliasing so that every edge is crisp. A dotted border marks controls
// that cannot be used.
void FillChamfered(QPainter& painter, const QRect& rect, int cut, const QColor& fill,
                   const QColor& border, BorderStyle style = BorderStyle::Solid);

void DrawArtworkText(QPainter& painter, const QRect& rect, const QString& text, int pixelSize,
                     const QColor& colour, Qt::Alignment alignment,
                     QFont::Weight weight = QFont::Normal);

void DrawGlyph(QPainter& painter, Glyph glyph, const QRect& rect, const QColor& colour);

// A tick mark inside a check box.
void DrawTick(QPainter& painter, const QRect& box, const QColor& colour);

// Rings and a soft glow centred on `centre`: drawn behind the mouse picture
// both in the page artwork and in the mouse pictures themselves, so that the
// two meet without a seam.
void PaintBackdrop(QPainter& painter, const QPointF& centre);

// The rows of a slanted control exactly as the engine copies them: row y of
// the parallelogram starts at the returned column and is as wide as `rect`.
int SlantedRowStart(const QRect& rect, int slant, int row);

} // namespace wgmouse::skingen
