/*
 * Paints a top-down mouse picture sized to the button page's "MouseImage" control, with one button
 * and its numbered leader optionally lit. PaintMousePicture first reads every "BtnExt" control to
 * learn which side its leader leaves from and at what height, converted into units of a fixed 152
 * x 320 design canvas. BuildShapes turns those places into button shapes and leader end points on
 * that canvas. The painter is then scaled from design units to the control, and the body, the
 * twelve buttons and the leaders are painted in that order.
 */
#include "mouse_picture.h"

#include "theme.h"

#include <QPainterPath>
#include <array>
#include <optional>

namespace wgmouse::skingen {

namespace {

// The drawing is made on a 152 x 320 canvas and scaled to the control.
constexpr double DesignWidth = 152.0;
constexpr double DesignHeight = 320.0;
constexpr double CentreX = DesignWidth / 2.0;
// Radius of each number circle, and the distance of its centre from the picture's left or right
// edge, both in design units.
constexpr double CircleRadius = 7.0;
constexpr double CircleInset = 8.0;
// Design y where the two main buttons end; the body below this row belongs to neither of them.
constexpr double MainButtonsEnd = 128.0;

enum class Side { Left, Right };

// One leader's placement; rowY is in design units, so PaintMousePicture divides the control-pixel
// height by the vertical scale before storing it.
struct ButtonPlace {
    int number = 0;
    Side side = Side::Left;
    double rowY = 0.0; // where the leader meets the picture's edge
};

// Builds the left half as five cubics from (76, 12) down to (76, 308), then copies them into one
// closed path, running forward on the left and backward mirrored on the right.
QPainterPath BodyOutline() {
    // The left half, front to rear; the right half is its mirror image.
    QPainterPath left;
    left.moveTo(CentreX, 12);
    left.cubicTo(56, 10, 38, 14, 30, 26);
    left.cubicTo(22, 40, 19, 70, 21, 104);
    left.cubicTo(23, 130, 28, 150, 27, 176);
    left.cubicTo(26, 205, 19, 232, 20, 258);
    left.cubicTo(22, 292, 48, 308, CentreX, 308);
    QPainterPath body;
    body.moveTo(CentreX, 12);
    // Element 0 is the moveTo, and each cubic adds three elements (two control points, then the
    // end point), so the curves start at 1, 4, 7, 10 and 13 out of 16 elements.
    for (int index = 1; index < left.elementCount(); index += 3) {
        body.cubicTo(left.elementAt(index), left.elementAt(index + 1), left.elementAt(index + 2));
    }
    // Walks the curves backward: from index 15 it takes control points 14 and 13 and ends at 12,
    // and so on down to index 3, whose end point is element 0. Mirroring uses x -> 152 - x, so the
    // path closes on the centre line where it began.
    for (int index = left.elementCount() - 1; index > 1; index -= 3) {
        const auto mirror = [](const QPointF& point) {
            return QPointF(DesignWidth - point.x(), point.y());
        };
        body.cubicTo(mirror(left.elementAt(index - 1)), mirror(left.elementAt(index - 2)),
                     mirror(left.elementAt(index - 3)));
    }
    body.closeSubpath();
    return body;
}

QPainterPath RoundedRect(double left, double top, double width, double height, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, width, height), radius, radius);
    return path;
}

// A side button centred on the row where its leader arrives.
QPainterPath SidePill(Side side, double rowY) {
    // Left pills span x 16..26 and right pills x 126..136, so each is 10 units wide with its
    // centre 21 units in from its edge; the anchors in BuildShapes rely on this.
    const double left = side == Side::Left ? 16.0 : DesignWidth - 26.0;
    return RoundedRect(left, rowY - 14.0, 10.0, 28.0, 5.0);
}

// All arrays are indexed by button number, so index 0 stays an empty path and a default point;
// anchors are where each leader ends on its button.
struct Shapes {
    QPainterPath body;
    std::array<QPainterPath, MouseButtonCount + 1> buttons; // index = button number
    std::array<QPointF, MouseButtonCount + 1> anchors;
};

// Buttons 1 and 2 are the front of the body above MainButtonsEnd, split at the centre line with a
// 4-unit gap. Buttons 3, 4, 5 and 10 sit at fixed places, and the six side buttons follow their
// leaders' rows.
Shapes BuildShapes(const std::array<std::optional<ButtonPlace>, MouseButtonCount + 1>& places) {
    Shapes shapes;
    shapes.body = BodyOutline();
    const QPainterPath wheel = RoundedRect(CentreX - 7, 30, 14, 36, 7);
    const QPainterPath dpiUp = RoundedRect(CentreX - 6, 76, 12, 15, 4);
    const QPainterPath dpiDown = RoundedRect(CentreX - 6, 96, 12, 15, 4);
    const QPainterPath fireKey = RoundedRect(30, 70, 11, 28, 5.5);
    QPainterPath cutouts;
    // The cutouts are slightly larger than the wheel and DPI column (y 25..116 around 30..111) and
    // the fire key, which leaves a dark gap around those buttons in the main buttons.
    cutouts.addRoundedRect(QRectF(CentreX - 10, 25, 20, 91), 8, 8);
    cutouts.addRoundedRect(QRectF(27, 67, 17, 34), 8, 8);

    QPainterPath leftHalf;
    // Left half spans x 0..74 and right half x 78..152.
    leftHalf.addRect(QRectF(0, 0, CentreX - 2, MainButtonsEnd));
    QPainterPath rightHalf;
    rightHalf.addRect(QRectF(CentreX + 2, 0, CentreX - 2, MainButtonsEnd));
    shapes.buttons[1] = shapes.body.intersected(leftHalf).subtracted(cutouts);
    shapes.buttons[2] = shapes.body.intersected(rightHalf).subtracted(cutouts);
    shapes.buttons[3] = wheel;
    shapes.buttons[4] = dpiDown;
    shapes.buttons[5] = dpiUp;
    shapes.buttons[10] = fireKey;
    shapes.anchors[1] = QPointF(50, 36);
    shapes.anchors[2] = QPointF(104, 80);
    shapes.anchors[3] = QPointF(CentreX + 5, 36);
    shapes.anchors[4] = QPointF(CentreX + 4, 104);
    shapes.anchors[5] = QPointF(CentreX + 4, 84);
    shapes.anchors[10] = QPointF(36, 84);
    // A side button with no "BtnExt" control still gets a pill, at row 200: on the left for
    // numbers below 10 and on the right otherwise. It gets no leader, because PaintMousePicture
    // only draws leaders for places that are set.
    for (int number : {6, 7, 8, 9, 11, 12}) {
        const ButtonPlace place = places[number].value_or(
            ButtonPlace{number, number < 10 ? Side::Left : Side::Right, 200.0});
        shapes.buttons[number] = SidePill(place.side, place.rowY);
        shapes.anchors[number] =
            QPointF(place.side == Side::Left ? 21.0 : DesignWidth - 21.0, place.rowY);
    }
    return shapes;
}

void PaintBody(QPainter& painter, const QPainterPath& body) {
    // The gradient runs corner to corner across the whole design canvas, not across the body's
    // bounds.
    QLinearGradient shade(QPointF(0, 0), QPointF(DesignWidth, DesignHeight));
    shade.setColorAt(0.0, QColor(0x23, 0x29, 0x32));
    shade.setColorAt(1.0, QColor(0x13, 0x16, 0x1c));
    painter.setPen(QPen(QColor(0x3d, 0x46, 0x53), 1.5));
    painter.setBrush(shade);
    painter.drawPath(body);
    // The lit strip around the rear and the seam between the two halves.
    painter.setPen(QPen(palette::AccentDim, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    QPainterPath strip;
    strip.moveTo(42, 270);
    strip.cubicTo(52, 294, 100, 294, 110, 270);
    painter.drawPath(strip);
    painter.setPen(QPen(QColor(0x2a, 0x31, 0x3b), 1.0));
    painter.drawLine(QPointF(CentreX, 118), QPointF(CentreX, 250));
}

void PaintButton(QPainter& painter, const QPainterPath& shape, bool lit) {
    if (lit) {
        painter.setPen(QPen(palette::Accent, 1.5));
        // The lit fill is the accent colour at alpha 150, so the body shows through it.
        painter.setBrush(
            QColor(palette::Accent.red(), palette::Accent.green(), palette::Accent.blue(), 150));
    } else {
        painter.setPen(QPen(QColor(0x45, 0x4f, 0x5c), 1.0));
        painter.setBrush(QColor(0x25, 0x2b, 0x34));
    }
    painter.drawPath(shape);
}

// The edge stub and the bent line are drawn before the number circle, so the circle covers the
// line ends underneath it. Changing this order would leave a line visible across the number.
void PaintLeader(QPainter& painter, const ButtonPlace& place, const QPointF& anchor, bool lit) {
    const bool left = place.side == Side::Left;
    const double circleX = left ? CircleInset : DesignWidth - CircleInset;
    const double edgeX = left ? 0.0 : DesignWidth;
    const QColor colour = lit ? palette::Accent : QColor(0x4a, 0x54, 0x61);
    painter.setPen(QPen(colour, lit ? 2.0 : 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(edgeX, place.rowY), QPointF(circleX, place.rowY));
    // From the number circle along its row, then straight to the button.
    const double bendX = left ? circleX + CircleRadius + 6.0 : circleX - CircleRadius - 6.0;
    QPolygonF path;
    path << QPointF(left ? circleX + CircleRadius : circleX - CircleRadius, place.rowY)
         << QPointF(bendX, place.rowY) << anchor;
    painter.drawPolyline(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(anchor, lit ? 2.5 : 1.8, lit ? 2.5 : 1.8);

    const QPointF centre(circleX, place.rowY);
    painter.setPen(QPen(lit ? palette::Accent : QColor(0x4a, 0x54, 0x61), 1.0));
    painter.setBrush(lit ? palette::Accent : palette::Face);
    painter.drawEllipse(centre, CircleRadius, CircleRadius);
    // Two-digit numbers use a font one pixel smaller so that they fit inside the 14-unit circle.
    QFont font = ArtworkFont(place.number >= 10 ? 8 : 9, QFont::Bold);
    painter.setFont(font);
    painter.setPen(lit ? palette::WindowBackground : palette::Text);
    painter.drawText(QRectF(centre.x() - CircleRadius, centre.y() - CircleRadius, 2 * CircleRadius,
                            2 * CircleRadius),
                     Qt::AlignCenter, QString::number(place.number));
}

} // namespace

// Returns a null image when the page has no "MouseImage" control; WriteMousePictures then reports
// that the JPEG cannot be encoded.
QImage PaintMousePicture(const WindowLayout& buttonPage, int highlighted, int scale) {
    const ControlLayout* area = buttonPage.Find(QStringLiteral("MouseImage"));
    if (area == nullptr) {
        return {};
    }
    const QRect rect = area->rect;
    const double scaleX = rect.width() / DesignWidth;
    const double scaleY = rect.height() / DesignHeight;

    std::array<std::optional<ButtonPlace>, MouseButtonCount + 1> places;
    for (int number = 1; number <= MouseButtonCount; ++number) {
        const ControlLayout* leader = buttonPage.Find("BtnExt" + QString::number(number));
        if (leader == nullptr) {
            continue;
        }
        // Example: for a picture at y 100 and 640 high (scaleY 2), a "BtnExt" control at y 480 and
        // 20 high gives a centre at 490 - 100 = 390 control pixels, which is row 195 in design
        // units.
        const double centreY = leader->rect.y() + leader->rect.height() / 2.0 - rect.y();
        // A leader is on the left only if its control starts left of the picture's left edge; any
        // other position counts as right.
        const Side side = leader->rect.x() < rect.x() ? Side::Left : Side::Right;
        places[number] = ButtonPlace{number, side, centreY / scaleY};
    }
    const Shapes shapes = BuildShapes(places);

    // The canvas's device pixel ratio keeps painter coordinates in layout pixels at either scale.
    QImage image = ScaledCanvas(rect.size(), scale);
    image.fill(palette::Card);
    QPainter painter(&image);
    // The backdrop continues the one the page draws around the picture.
    for (const Decoration& decoration : buttonPage.decorations) {
        if (decoration.kind == DecorationKind::Backdrop) {
            painter.save();
            // Shifting by the control's top-left lets the backdrop be painted with the anchor in
            // page coordinates, so its rings line up with the page's own.
            painter.translate(-rect.topLeft());
            PaintBackdrop(painter, decoration.anchor);
            painter.restore();
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Scaling is applied only after the backdrop, so the backdrop keeps layout-pixel sizes while
    // the mouse is stretched to the control.
    painter.scale(scaleX, scaleY);
    PaintBody(painter, shapes.body);
    for (int number = 1; number <= MouseButtonCount; ++number) {
        PaintButton(painter, shapes.buttons[number], number == highlighted);
    }
    // Unlit leaders first, so that the lit one is drawn over any crossing.
    for (int pass = 0; pass < 2; ++pass) {
        for (int number = 1; number <= MouseButtonCount; ++number) {
            const bool lit = number == highlighted;
            if (places[number] && lit == (pass == 1)) {
                PaintLeader(painter, *places[number], shapes.anchors[number], lit);
            }
        }
    }
    painter.end();
    return image;
}

} // namespace wgmouse::skingen
