/*
 * Renders a skin's window artwork and its shape mask from a WindowLayout. PaintWindow fills the
 * background, then paints each decoration through PaintDecoration's switch and each control in the
 * given state. For windows with cut corners it then adds the border and whites out everything
 * outside the outline. WindowRowSpan decides which columns of a picture row lie inside the window,
 * and the border, the white-out and PaintMask all follow it row by row, so they share one outline
 * at any scale.
 */
#include "window_painter.h"

#include "theme.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace wgmouse::skingen {

namespace {

void PaintTitleBar(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, palette::TitleBand);
    painter.fillRect(rect.x(), rect.y() + rect.height() - 1, rect.width(), 1,
                     palette::WindowBorder);
}

void PaintProductTitle(QPainter& painter, const QRect& rect, const QString& title) {
    // Two slanted bars as the mark, then the title in spaced capitals.
    painter.save();
    // Antialiasing smooths the bars' slanted edges; save and restore keep it, and the pen, brush
    // and font, out of later decorations.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int middle = rect.y() + rect.height() / 2;
    for (int bar = 0; bar < 2; ++bar) {
        QPolygonF mark;
        const double left = rect.x() + bar * 9.0;
        // Each bar is a parallelogram 20 pixels tall, centred on the middle row, with its top 6
        // pixels right of its bottom; the second bar starts 9 pixels right of the first.
        mark << QPointF(left + 6, middle - 10) << QPointF(left + 12, middle - 10)
             << QPointF(left + 6, middle + 10) << QPointF(left, middle + 10);
        painter.setPen(Qt::NoPen);
        painter.setBrush(bar == 0 ? palette::Accent : palette::AccentDim);
        painter.drawPolygon(mark);
    }
    QFont font = ArtworkFont(16, QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    painter.setFont(font);
    painter.setPen(palette::TextBright);
    // The text starts 32 pixels in, clear of both bars, since the second bar ends at 9 + 12 = 21.
    const QRect textRect(rect.x() + 32, rect.y(), rect.width() - 32, rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.restore();
    // An accent underline as long as the title, on the title bar's bottom edge.
    const int titleWidth = QFontMetrics(font).horizontalAdvance(title) + 32;
    // Drawn after restore, over the title bar's bottom line; its width is the 32-pixel mark plus
    // the text's advance, measured with the same letter-spaced font.
    painter.fillRect(rect.x(), rect.y() + rect.height() - 2, titleWidth, 2, palette::Accent);
}

void PaintDialogTitle(QPainter& painter, const QRect& rect) {
    PaintTitleBar(painter, rect);
    // A fixed 48-pixel accent stub, 16 pixels in, over the band's bottom two rows.
    painter.fillRect(rect.x() + 16, rect.y() + rect.height() - 2, 48, 2, palette::Accent);
}

void PaintCard(QPainter& painter, const QRect& rect) {
    FillChamfered(painter, rect, 8, palette::Card, palette::CardBorder);
}

void PaintPowerScale(QPainter& painter, const QRect& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0.0, palette::AccentDim);
    gradient.setColorAt(0.5, palette::Accent);
    gradient.setColorAt(1.0, palette::Warning);
    painter.fillRect(rect, gradient);
}

void PaintPageWell(QPainter& painter, const QRect& rect) {
    FillChamfered(painter, rect, 0, palette::PageBackground, palette::WindowBorder);
}

void PaintDecoration(QPainter& painter, const Decoration& decoration) {
    switch (decoration.kind) {
    case DecorationKind::TitleBar:
        PaintTitleBar(painter, decoration.rect);
        break;
    case DecorationKind::ProductTitle:
        PaintProductTitle(painter, decoration.rect, decoration.text);
        break;
    case DecorationKind::DialogTitle:
        PaintDialogTitle(painter, decoration.rect);
        break;
    case DecorationKind::Card:
        PaintCard(painter, decoration.rect);
        break;
    case DecorationKind::Heading:
        DrawArtworkText(painter, decoration.rect, decoration.text, 10, palette::TextDim,
                        Qt::AlignLeft | Qt::AlignVCenter, QFont::Bold);
        break;
    case DecorationKind::Text:
        DrawArtworkText(painter, decoration.rect, decoration.text, ArtworkLabelPixels,
                        palette::Text, Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case DecorationKind::Separator:
        painter.fillRect(decoration.rect, palette::CardBorder);
        break;
    case DecorationKind::PowerScale:
        PaintPowerScale(painter, decoration.rect);
        break;
    case DecorationKind::PageWell:
        PaintPageWell(painter, decoration.rect);
        break;
    case DecorationKind::Backdrop:
        painter.save();
        // The backdrop is placed by its anchor, not by the rect; the clip confines it to the rect,
        // and restore lifts the clip for later decorations.
        painter.setClipRect(decoration.rect);
        PaintBackdrop(painter, decoration.anchor);
        painter.restore();
        break;
    }
}

// A one-pixel border along the window's outline, with the two diagonal cuts
// at the top left and bottom right in the accent colour. Drawn in picture
// pixels, so that the cuts are as fine as the picture.
void PaintWindowBorder(QPainter& painter, const WindowLayout& window, int scale) {
    const int height = window.size.height() * scale;
    const int cut = window.cornerCut * scale;
    painter.save();
    // Undoes the scale so that one unit is one picture pixel, the unit WindowRowSpan works in.
    painter.scale(1.0 / scale, 1.0 / scale);
    for (int row = 0; row < height; ++row) {
        const RowSpan span = WindowRowSpan(window, row, scale);
        // The first and last `scale` rows, one layout pixel, are full lines across the span; at
        // scale 2 these are rows 0, 1, height-2 and height-1.
        if (row < scale || row >= height - scale) {
            painter.fillRect(span.start, row, span.end - span.start, 1, palette::WindowBorder);
            continue;
        }
        // Only the top-left and bottom-right cuts get the accent, because the top cut rows colour
        // only the left edge and the bottom cut rows only the right edge.
        const bool topCut = row < cut;
        const bool bottomCut = row >= height - cut;
        painter.fillRect(span.start, row, scale, 1,
                         topCut ? palette::Accent : palette::WindowBorder);
        painter.fillRect(span.end - scale, row, scale, 1,
                         bottomCut ? palette::Accent : palette::WindowBorder);
    }
    painter.restore();
}

} // namespace

RowSpan WindowRowSpan(const WindowLayout& window, int row, int scale) {
    const int width = window.size.width() * scale;
    const int height = window.size.height() * scale;
    const int cut = window.cornerCut * scale;
    // The distance to the nearer of the top and bottom edges, so the top and bottom cuts mirror
    // each other and each row is inset equally on both sides.
    const int fromEdge = std::min(row, height - 1 - row);
    if (fromEdge >= cut) {
        return {0, width};
    }
    // For a size of 100x50, cornerCut 6 and scale 2, width is 200 and cut is 12. Row 0 is [12,
    // 188), row 5 is [7, 193), rows 12 to 87 are [0, 200), and row 99 is [12, 188) again.
    const int inset = cut - fromEdge;
    return {inset, width - inset};
}

QImage PaintWindow(const WindowLayout& window, SkinState state, const ArtworkPictures& pictures,
                   int scale) {
    QImage image = ScaledCanvas(window.size, scale);
    // Windows with cut corners get the window background; surfaces with no cut get the page
    // background.
    image.fill(window.cornerCut > 0 ? palette::WindowBackground : palette::PageBackground);
    QPainter painter(&image);
    for (const Decoration& decoration : window.decorations) {
        PaintDecoration(painter, decoration);
    }
    for (const ControlLayout& control : window.controls) {
        PaintControl(painter, control, state, pictures);
    }
    // The border and the white-out come last, so nothing painted earlier shows over the border or
    // outside the outline.
    if (window.cornerCut > 0) {
        PaintWindowBorder(painter, window, scale);
        // Outside the outline the window is cut away; keep it plain white so
        // that a viewer without the mask shows the shape, too.
        painter.scale(1.0 / scale, 1.0 / scale);
        for (int row = 0; row < image.height(); ++row) {
            const RowSpan span = WindowRowSpan(window, row, scale);
            painter.fillRect(0, row, span.start, 1, Qt::white);
            painter.fillRect(span.end, row, image.width() - span.end, 1, Qt::white);
        }
    }
    painter.end();
    return image;
}

QImage PaintMask(const WindowLayout& window, int scale) {
    QImage mask(window.size * scale, QImage::Format_RGB32);
    mask.fill(Qt::white);
    for (int row = 0; row < mask.height(); ++row) {
        const RowSpan span = WindowRowSpan(window, row, scale);
        for (int column = span.start; column < span.end; ++column) {
            mask.setPixel(column, row, qRgb(0, 0, 0));
        }
    }
    return mask;
}

} // namespace wgmouse::skingen
