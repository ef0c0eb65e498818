/*
 * Paints the standalone small pictures: battery level pictures, slider thumbs, and the tray icons.
 * Battery pictures and thumbs are drawn on ScaledCanvas in layout pixels, so the same integer
 * coordinates serve both scales. Tray icons are drawn at their exact pixel size, on coordinates
 * derived from a 16-unit grid.
 */
#include "small_pictures.h"

#include "theme.h"

#include <QPainterPath>

namespace wgmouse::skingen {

// Index 0 has a dim outline and a "?". Index 1 has no lit segments and a warning outline. Index 2
// lights one segment in the warning colour, and indices 3..7 light 2..6 segments in the accent
// colour.
QImage PaintBatteryPicture(int index, int scale) {
    QImage image = ScaledCanvas(metrics::BatteryPicture, scale);
    image.fill(palette::Card);
    QPainter painter(&image);
    const QRect body(2, 2, 38, 18);
    // The tip spans y 7..15, centred on the body's rows 2..20.
    const QRect tip(body.x() + body.width(), 7, 3, 8);
    const int litSegments = std::max(0, index - 1);
    QColor outline = palette::Text;
    if (index == 0) {
        outline = palette::TextDim;
    } else if (litSegments == 0) {
        outline = palette::Warning;
    }
    FillChamfered(painter, body, 0, palette::Well, outline);
    painter.fillRect(tip, outline);
    if (index == 0) {
        DrawArtworkText(painter, body, QStringLiteral("?"), 12, palette::TextDim, Qt::AlignCenter,
                        QFont::Bold);
        return image;
    }
    // Six segments; one or none lit is shown in the warning colour.
    const QColor lit = litSegments <= 1 ? palette::Warning : palette::Accent;
    for (int segment = 0; segment < 6; ++segment) {
        // Segments start at x 4 and are 4 pixels wide with a 2-pixel gap, so all six fit between x
        // 4 and 38 inside the 38-pixel body.
        const QRect part(body.x() + 2 + segment * 6, body.y() + 2, 4, body.height() - 4);
        painter.fillRect(part, segment < litSegments ? lit : palette::Face);
    }
    return image;
}

QString ArrowPictureName(ArrowDirection direction, ArrowVariant variant) {
    static const std::array<const char*, 4> stems{"scroll_arrow_up", "scroll_arrow_down",
                                                  "scroll_arrow_left", "scroll_arrow_right"};
    // The stems are in the enum's order, so the enum value indexes them directly; Left with
    // Disabled gives "scroll_arrow_left_dis.bmp".
    const QString stem = QString::fromLatin1(stems[std::size_t(direction)]);
    return stem + (variant == ArrowVariant::Disabled ? QStringLiteral("_dis.bmp")
                                                     : QStringLiteral(".bmp"));
}

QImage PaintArrowPicture(ArrowDirection direction, ArrowVariant variant, int scale) {
    const bool horizontalTrack =
        direction == ArrowDirection::Up || direction == ArrowDirection::Down;
    const QSize size = horizontalTrack ? metrics::HorizontalThumb : metrics::VerticalThumb;
    QImage image = ScaledCanvas(size, scale);
    image.fill(palette::ThumbKey);
    QPainter painter(&image);
    const bool enabled = variant == ArrowVariant::Enabled;
    const QColor face = enabled ? palette::TextBright : palette::TextDim;
    const QColor edge = enabled ? palette::Accent : palette::FaceBorder;
    // The knob leaves the key-colour frame on its two long sides; its point
    // shows the direction the picture is named after.
    const QRect knob = horizontalTrack ? QRect(1, 0, size.width() - 2, size.height())
                                       : QRect(0, 1, size.width(), size.height() - 2);
    painter.fillRect(knob, face);
    const int cut = 3;
    // Step 0 clears 3 pixels at each side of the pointed end's outer row, step 1 clears 2 and step
    // 2 clears 1, which leaves a stepped point in the key colour.
    for (int step = 0; step < cut; ++step) {
        const int inset = cut - step;
        switch (direction) {
        case ArrowDirection::Up:
            painter.fillRect(knob.x(), step, inset, 1, palette::ThumbKey);
            painter.fillRect(knob.x() + knob.width() - inset, step, inset, 1, palette::ThumbKey);
            break;
        case ArrowDirection::Down:
            painter.fillRect(knob.x(), size.height() - 1 - step, inset, 1, palette::ThumbKey);
            painter.fillRect(knob.x() + knob.width() - inset, size.height() - 1 - step, inset, 1,
                             palette::ThumbKey);
            break;
        case ArrowDirection::Left:
            painter.fillRect(step, knob.y(), 1, inset, palette::ThumbKey);
            painter.fillRect(step, knob.y() + knob.height() - inset, 1, inset, palette::ThumbKey);
            break;
        case ArrowDirection::Right:
            painter.fillRect(size.width() - 1 - step, knob.y(), 1, inset, palette::ThumbKey);
            painter.fillRect(size.width() - 1 - step, knob.y() + knob.height() - inset, 1, inset,
                             palette::ThumbKey);
            break;
        }
    }
    // A grip line across the middle in the accent colour.
    if (horizontalTrack) {
        // The grip stops 4 pixels short of each end so that it stays clear of the cut point.
        painter.fillRect(knob.x() + knob.width() / 2 - 1, 4, 2, size.height() - 8, edge);
    } else {
        painter.fillRect(4, knob.y() + knob.height() / 2 - 1, size.width() - 8, 2, edge);
    }
    return image;
}

namespace {

QPainterPath TrayMouseOutline(const QRectF& area) {
    QPainterPath body;
    // Corner radii of 48% of the width and 36% of the height round the top and bottom almost
    // fully.
    body.addRoundedRect(area, area.width() * 0.48, area.height() * 0.36);
    return body;
}

} // namespace

QImage PaintTrayIcon(int size, TrayState state) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // On a 16 grid: at 16 pixels one unit is one pixel, and at 32 it is two.
    const double unit = size / 16.0;
    const double outlineWidth = std::max(1.0, unit);
    // At 16 pixels the area is x 3.5..12.5 and y 1..15. The half-pixel x puts the 1-pixel outline
    // exactly on pixel columns 3 and 12, and shifting y by half the pen keeps the stroke inside
    // the image.
    const QRectF area(3.5 * unit, 0.5 * unit + outlineWidth / 2, 9.0 * unit,
                      15.0 * unit - outlineWidth);
    const QPainterPath body = TrayMouseOutline(area);
    const QColor outline(0x0b, 0x0d, 0x10);
    const bool connected = state == TrayState::Connected;
    painter.setPen(QPen(outline, outlineWidth));
    painter.setBrush(connected ? palette::Accent : QColor(0xa4, 0xac, 0xb6));
    painter.drawPath(body);
    // The split between the two buttons and the wheel.
    const double splitY = area.y() + area.height() * 0.42;
    painter.setPen(QPen(outline, outlineWidth * 0.8));
    painter.drawLine(QPointF(area.left(), splitY), QPointF(area.right(), splitY));
    painter.drawLine(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), splitY));
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    // The wheel is never narrower than 1.5 pixels, so it stays visible at small sizes.
    const double wheelWidth = std::max(1.5, 1.6 * unit);
    painter.drawRoundedRect(
        QRectF(area.center().x() - wheelWidth / 2, area.top() + 2.2 * unit, wheelWidth, 3.2 * unit),
        wheelWidth / 2, wheelWidth / 2);
    if (!connected) {
        // A slash in the warning colour, outlined in white so that it stays
        // visible on the grey body and on any panel.
        const QPointF from(1.5 * unit, 14.5 * unit);
        const QPointF to(14.5 * unit, 1.5 * unit);
        // The wide white stroke goes first and the 2-unit warning stroke over it, which leaves a
        // 0.8-unit white edge on each side.
        painter.setPen(QPen(Qt::white, 3.6 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
        painter.setPen(QPen(palette::Warning, 2.0 * unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from, to);
    }
    painter.end();
    return image;
}

} // namespace wgmouse::skingen
