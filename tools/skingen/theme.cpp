/*
 * Shared drawing helpers used by the skin painters: state colours, the artwork font, scaled
 * canvases, pixel-exact chamfered boxes, text, small glyphs, a tick, the page backdrop and the
 * slanted-row start. The helpers that change the painter's pen, brush, font or render hints save
 * and restore it, so callers can use them between their own drawing steps. Sizes are in layout
 * pixels; ScaledCanvas supplies the scale through the image's device pixel ratio.
 */
#include "theme.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace wgmouse::skingen {

// Returns fill, border and text colours for a state; the trailing return covers values outside the
// enum.
FaceColours ButtonFace(SkinState state) {
    switch (state) {
    case SkinState::Normal:
        return {palette::Face, palette::FaceBorder, palette::Text};
    case SkinState::Over:
        return {palette::FaceHover, palette::Accent, palette::TextBright};
    case SkinState::Down:
        return {palette::AccentDeep, palette::Accent, palette::TextBright};
    case SkinState::Disable:
        return {palette::FaceDisabled, palette::BorderDisabled, palette::TextDisabled};
    }
    return {palette::Face, palette::FaceBorder, palette::Text};
}

QFont ArtworkFont(int pixelSize, QFont::Weight weight) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size rather than a point size keeps text the same size in layout pixels whatever the
    // screen resolution.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Example: a 44 x 22 size at scale 2 gives an 88 x 44 image with a device pixel ratio of 2, so
// painting stays in 44 x 22 coordinates.
QImage ScaledCanvas(QSize size, int scale, QImage::Format format) {
    QImage image(size * scale, format);
    image.setDevicePixelRatio(scale);
    return image;
}

QPolygon ChamferedOutline(const QRect& rect, int cut) {
    const int left = rect.x();
    const int top = rect.y();
    // Right and bottom are one past the last pixel (x + width), unlike QRect::right().
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    QPolygon outline;
    outline << QPoint(left + cut, top) << QPoint(right, top) << QPoint(right, bottom - cut)
            << QPoint(right - cut, bottom) << QPoint(left, bottom) << QPoint(left, top + cut);
    return outline;
}

// Every row is filled with fill colour and gets border pixels at its ends, except the first and
// last rows, which are border throughout. With a cut of 0 no row is shortened, so this is a plain
// bordered rectangle.
void FillChamfered(QPainter& painter, const QRect& rect, int cut, const QColor& fill,
                   const QColor& border, BorderStyle style) {
    // Row by row, so that the cut corners are exact staircases that match
    // between the state pictures.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int width = rect.width();
    const int height = rect.height();
    for (int row = 0; row < height; ++row) {
        int start = 0;
        int end = width;
        // Example, cut 3, height 10, width 20: rows 0..2 start at 3, 2 and 1, and rows 7..9 end at
        // 19, 18 and 17, so the bottom-right steps already begin one pixel in.
        if (row < cut) {
            start = cut - row;
        }
        if (row >= height - cut) {
            end = width - (row - (height - cut)) - 1;
        }
        // In boxes too small for their cuts, the two staircases meet and those rows are left
        // empty.
        if (end <= start) {
            continue;
        }
        const int y = rect.y() + row;
        const bool edgeRow = row == 0 || row == height - 1;
        painter.fillRect(rect.x() + start, y, end - start, 1, edgeRow ? border : fill);
        if (style == BorderStyle::Dotted) {
            // Every other pixel of the outline: refill the gaps with the face.
            if (edgeRow) {
                // Refills every second pixel after the start, so the edge rows alternate between
                // border and fill.
                for (int column = start + 1; column < end; column += 2) {
                    painter.fillRect(rect.x() + column, y, 1, 1, fill);
                }
            }
            // Odd rows skip their side pixels, so the sides are dotted with the same two-pixel
            // period.
            if (row % 2 == 1) {
                continue;
            }
        }
        painter.fillRect(rect.x() + start, y, 1, 1, border);
        painter.fillRect(rect.x() + end - 1, y, 1, 1, border);
    }
    painter.restore();
}

void DrawArtworkText(QPainter& painter, const QRect& rect, const QString& text, int pixelSize,
                     const QColor& colour, Qt::Alignment alignment, QFont::Weight weight) {
    painter.save();
    painter.setFont(ArtworkFont(pixelSize, weight));
    painter.setPen(colour);
    // TextSingleLine keeps the text on one line; text that is too long is not wrapped into the
    // rectangle.
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, text);
    painter.restore();
}

namespace {

QRect CentredSquare(const QRect& rect, int side) {
    // Integer division rounds the offset down; a 23-pixel-wide rect with side 16 gives an offset
    // of 3.
    return QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side,
                 side);
}

// A closed slanted shape from the tip near the lower left to the upper right. On the 16 square
// from CentredSquare, QRect's right() and bottom() are left + 15 and top + 15.
void DrawPencil(QPainter& painter, const QRect& box) {
    QPainterPath body;
    const QPointF tip(box.left() + 2.0, box.bottom() - 1.0);
    body.moveTo(tip);
    body.lineTo(box.left() + 4.5, box.bottom() - 6.5);
    body.lineTo(box.right() - 5.5, box.top() + 3.5);
    body.lineTo(box.right() - 2.5, box.top() + 6.5);
    body.lineTo(box.left() + 7.5, box.bottom() - 3.5);
    body.closeSubpath();
    painter.drawPath(body);
}

} // namespace

// Every glyph is drawn in a 16 x 16 square centred in rect, with a 2-pixel pen unless the glyph
// changes it. Glyphs made of filled bars switch antialiasing off so their bars land on whole
// pixels.
void DrawGlyph(QPainter& painter, Glyph glyph, const QRect& rect, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRect box = CentredSquare(rect, 16);
    const QPointF centre = QRectF(box).center();
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Minimise:
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(box.left() + 2, box.bottom() - 3, 12, 2, colour);
        break;
    case Glyph::Close:
        painter.drawLine(QPointF(box.left() + 3.5, box.top() + 3.5),
                         QPointF(box.right() - 2.5, box.bottom() - 2.5));
        painter.drawLine(QPointF(box.right() - 2.5, box.top() + 3.5),
                         QPointF(box.left() + 3.5, box.bottom() - 2.5));
        break;
    case Glyph::Globe:
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.drawEllipse(centre, 7.0, 7.0);
        painter.drawEllipse(centre, 3.0, 7.0);
        painter.drawLine(QPointF(centre.x() - 7.0, centre.y()),
                         QPointF(centre.x() + 7.0, centre.y()));
        break;
    case Glyph::Help:
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.drawEllipse(centre, 7.0, 7.0);
        DrawArtworkText(painter, box, QStringLiteral("?"), 11, colour, Qt::AlignCenter,
                        QFont::Bold);
        break;
    case Glyph::Plus:
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Two 12 x 2 bars crossing at offsets 7..9 form a cross centred in the square.
        painter.fillRect(box.left() + 2, box.top() + 7, 12, 2, colour);
        painter.fillRect(box.left() + 7, box.top() + 2, 2, 12, colour);
        break;
    case Glyph::Pencil:
        pen.setWidthF(1.5);
        painter.setPen(pen);
        DrawPencil(painter, box);
        break;
    case Glyph::DropDown: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        QPolygonF triangle;
        triangle << QPointF(centre.x() - 5.0, centre.y() - 2.5)
                 << QPointF(centre.x() + 5.0, centre.y() - 2.5)
                 << QPointF(centre.x(), centre.y() + 3.5);
        painter.drawPolygon(triangle);
        break;
    }
    case Glyph::Lines:
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int line = 0; line < 3; ++line) {
            // Bars at y offsets 3, 8 and 13, each 2 pixels high.
            painter.fillRect(box.left() + 2, box.top() + 3 + line * 5, 12, 2, colour);
        }
        break;
    case Glyph::Record:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(centre, 5.0, 5.0);
        break;
    case Glyph::Page:
        pen.setWidthF(1.5);
        painter.setPen(pen);
        painter.drawRect(QRectF(box.left() + 3.5, box.top() + 1.5, 9.0, 13.0));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(box.left() + 6, box.top() + 5, 4, 1, colour);
        painter.fillRect(box.left() + 6, box.top() + 8, 4, 1, colour);
        painter.fillRect(box.left() + 6, box.top() + 11, 4, 1, colour);
        break;
    }
    painter.restore();
}

void DrawTick(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const double left = box.x();
    const double top = box.y();
    // The width is also used for the vertical positions, so the tick keeps its shape only in a
    // square box.
    const double side = box.width();
    QPolygonF tick;
    tick << QPointF(left + side * 0.22, top + side * 0.52)
         << QPointF(left + side * 0.42, top + side * 0.72)
         << QPointF(left + side * 0.78, top + side * 0.30);
    painter.drawPolyline(tick);
    painter.restore();
}

void PaintBackdrop(QPainter& painter, const QPointF& centre) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The glow fades from the centre to the card colour at radius 230, the same as the outer
    // ellipse, so it blends into an unpainted card.
    QRadialGradient glow(centre, 230.0);
    glow.setColorAt(0.0, QColor(0x1f, 0x26, 0x2f));
    glow.setColorAt(1.0, palette::Card);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, 230.0, 230.0);
    painter.setBrush(Qt::NoBrush);
    for (const double radius : {120.0, 175.0, 225.0}) {
        painter.setPen(QPen(QColor(0x24, 0x2b, 0x35), 1.0));
        painter.drawEllipse(centre, radius, radius);
    }
    // Short accent ticks on the inner ring, like a sight.
    painter.setPen(QPen(palette::AccentDeep, 2.0));
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock, so
        // this draws 10-degree ticks starting at 40, 130, 220 and 310 degrees.
        painter.drawArc(QRectF(centre.x() - 120.0, centre.y() - 120.0, 240.0, 240.0),
                        (quarter * 90 + 40) * 16, 10 * 16);
    }
    painter.restore();
}

// Returns the x where the given row of a parallelogram starts, when rect's top row is shifted
// right by slant and the shift shrinks towards the bottom. A slant of 0 or an empty rect returns
// the left edge.
int SlantedRowStart(const QRect& rect, int slant, int row) {
    if (slant == 0 || rect.height() <= 0) {
        return rect.x();
    }
    // The engine computes this in single precision; so must we, or the edge
    // of the copied parallelogram and of the drawn one drift apart by a pixel.
    const int rowsEnd = rect.y() + rect.height();
    const float step = float(slant) / float(rowsEnd - rect.y());
    // Example: x 10, y 0, height 20, slant 10 gives step 0.5, so row 0 starts at int(20.5) = 20
    // and row 19 at int(11.0) = 11.
    return int(float(rowsEnd - row) * step + 0.5f + float(rect.x()));
}

} // namespace wgmouse::skingen
