/*
 * Paints one control of the skin artwork in one state. PaintControl saves the painter, clips to
 * the control's rectangle unless the control is slanted, and picks a painter by the control's
 * look. It restores the painter afterwards so that clip and pen changes do not leak to the next
 * control. The helpers share the palette and metrics constants, ButtonFace for state colours, and
 * FillChamfered for outlined faces. Several looks build on others: a segment is a button with a
 * label and an accent bar, and check boxes and radio options share the indicator square and label
 * layout.
 */
#include "control_painter.h"

#include <QPainterPath>

namespace wgmouse::skingen {

namespace {

// Over and Down share the bright text; the return after the switch covers any value outside the
// four states.
QColor LabelColour(SkinState state) {
    switch (state) {
    case SkinState::Normal:
        return palette::Text;
    case SkinState::Over:
    case SkinState::Down:
        return palette::TextBright;
    case SkinState::Disable:
        return palette::TextDisabled;
    }
    return palette::Text;
}

QRect GlyphSquare(const QRect& rect, int left) {
    // Centres a 16-by-16 square vertically at the given left edge: a height of 24 puts its top at
    // y + 4.
    return QRect(left, rect.y() + (rect.height() - 16) / 2, 16, 16);
}

void PaintButton(QPainter& painter, const ControlLayout& control, SkinState state) {
    const FaceColours face = ButtonFace(state);
    FillChamfered(painter, control.rect, metrics::ControlCornerCut, face.fill, face.border,
                  state == SkinState::Disable ? BorderStyle::Dotted : BorderStyle::Solid);
    if (state == SkinState::Normal) {
        // A faint top light gives the face some relief without a gradient,
        // which would make the caption's background uneven.
        painter.fillRect(control.rect.x() + metrics::ControlCornerCut + 1, control.rect.y() + 1,
                         control.rect.width() - metrics::ControlCornerCut - 2, 1,
                         palette::FaceHover);
    }
    // The record glyph sits at the left, 10 pixels in, and takes its colour from the state rather
    // than the face. Every other glyph sits 24 pixels from the right edge in the face's text
    // colour.
    if (control.glyph == Glyph::Record) {
        DrawGlyph(painter, control.glyph, GlyphSquare(control.rect, control.rect.x() + 10),
                  state == SkinState::Disable ? palette::TextDisabled : palette::Warning);
    } else if (control.glyph != Glyph::None) {
        const int left = control.rect.x() + control.rect.width() - 24;
        DrawGlyph(painter, control.glyph, GlyphSquare(control.rect, left), face.text);
    }
}

void PaintIconButton(QPainter& painter, const ControlLayout& control, SkinState state) {
    QColor glyphColour = palette::TextDim;
    switch (state) {
    case SkinState::Normal:
        break;
    case SkinState::Over:
        // A close button turns the close-hover colour for both fill and border; other icon buttons
        // take the hover face and border.
        FillChamfered(painter, control.rect, metrics::ControlCornerCut,
                      control.glyph == Glyph::Close ? palette::CloseHover : palette::FaceHover,
                      control.glyph == Glyph::Close ? palette::CloseHover : palette::FaceBorder);
        glyphColour = palette::TextBright;
        break;
    case SkinState::Down:
        FillChamfered(painter, control.rect, metrics::ControlCornerCut, palette::AccentDeep,
                      palette::Accent);
        glyphColour = palette::TextBright;
        break;
    case SkinState::Disable:
        glyphColour = palette::TextDisabled;
        break;
    }
    // The glyph is drawn over the whole control rectangle; in the Normal state no face is painted
    // behind it.
    DrawGlyph(painter, control.glyph, control.rect, glyphColour);
}

void PaintSegment(QPainter& painter, const ControlLayout& control, SkinState state) {
    PaintButton(painter, control, state);
    if (!control.label.isEmpty()) {
        DrawArtworkText(painter, control.rect, control.label, ArtworkLabelPixels,
                        LabelColour(state), Qt::AlignCenter);
    }
    if (state == SkinState::Down) {
        // The chosen one of a group carries an accent bar along its bottom.
        const QRect& rect = control.rect;
        // The bar is 2 pixels high, its top 3 pixels above the bottom edge, and stops short of the
        // chamfer cut on the right.
        painter.fillRect(rect.x() + 2, rect.y() + rect.height() - 3,
                         rect.width() - metrics::ControlCornerCut - 3, 2, palette::Accent);
    }
}

void PaintTab(QPainter& painter, const ControlLayout& control, SkinState state) {
    FaceColours face = ButtonFace(state);
    // Only a resting tab takes the card colour; the other states keep ButtonFace's fill.
    if (state == SkinState::Normal) {
        face.fill = palette::Card;
    }
    const QRect& rect = control.rect;
    const int width = rect.width();
    // Each row is filled one pixel high from its slanted start, so the tab leans row by row. This
    // is why PaintControl does not clip slanted controls to their rectangle.
    for (int row = rect.y(); row < rect.y() + rect.height(); ++row) {
        const int start = SlantedRowStart(rect, control.slant, row);
        const bool topEdge = row == rect.y();
        // On the chosen tab the top three rows are accent; otherwise only the top row takes the
        // border colour.
        const bool accentRow = state == SkinState::Down && row <= rect.y() + 2;
        painter.fillRect(start, row, width, 1,
                         accentRow ? palette::Accent : (topEdge ? face.border : face.fill));
        // The first and last pixel of every row are border, which draws the two slanted sides.
        painter.fillRect(start, row, 1, 1, face.border);
        painter.fillRect(start + width - 1, row, 1, 1, face.border);
    }
}

void PaintButtonSlot(QPainter& painter, const ControlLayout& control, SkinState state) {
    const FaceColours face = ButtonFace(state);
    const QRect& rect = control.rect;
    FillChamfered(painter, rect, metrics::ControlCornerCut, face.fill, face.border);
    // The number badge is 22 pixels wide and sits inside the face's 1-pixel border on the left,
    // top and bottom.
    const QRect badge(rect.x() + 1, rect.y() + 1, 22, rect.height() - 2);
    QColor badgeFill = palette::FaceHover;
    QColor badgeText = palette::Text;
    switch (state) {
    case SkinState::Normal:
        break;
    case SkinState::Over:
        badgeText = palette::Accent;
        break;
    case SkinState::Down:
        badgeFill = palette::Accent;
        badgeText = palette::WindowBackground;
        break;
    case SkinState::Disable:
        badgeFill = palette::FaceDisabled;
        badgeText = palette::TextDisabled;
        break;
    }
    // The badge follows the chamfer of the face's top-left corner.
    FillChamfered(painter, badge, metrics::ControlCornerCut - 1, badgeFill, badgeFill);
    // A one-pixel border-coloured line just right of the badge separates it from the rest of the
    // face.
    painter.fillRect(badge.x() + badge.width(), badge.y(), 1, badge.height(), face.border);
    DrawArtworkText(painter, badge, QString::number(control.number), 11, badgeText, Qt::AlignCenter,
                    QFont::Bold);
}

void PaintLeader(QPainter& painter, const ControlLayout& control, SkinState state) {
    QColor colour = palette::FaceBorder;
    int thickness = 1;
    if (state == SkinState::Over) {
        colour = palette::Accent;
        thickness = 2;
    } else if (state == SkinState::Down) {
        colour = palette::TextBright;
        thickness = 2;
    }
    const QRect& rect = control.rect;
    // The line is centred vertically: a height of 9 with thickness 2 puts it at y + 3.
    painter.fillRect(rect.x(), rect.y() + (rect.height() - thickness) / 2, rect.width(), thickness,
                     colour);
}

QRect IndicatorSquare(const ControlLayout& control) {
    const QRect& rect = control.rect;
    const int side = metrics::CheckBoxSide;
    // An indicator with neither label nor glyph is centred horizontally; otherwise it sits 2
    // pixels from the left so the label can follow.
    const bool alone = control.label.isEmpty() && control.glyph == Glyph::None;
    const int left = alone ? rect.x() + (rect.width() - side) / 2 : rect.x() + 2;
    return QRect(left, rect.y() + (rect.height() - side) / 2, side, side);
}

// Glyph and label to the right of a check box or option indicator.
void PaintIndicatorLabel(QPainter& painter, const ControlLayout& control, const QRect& indicator,
                         SkinState state) {
    // The label area starts 8 pixels right of the indicator, and a glyph pushes the text a further
    // 20 pixels.
    int left = indicator.x() + indicator.width() + 8;
    const QColor colour = LabelColour(state);
    if (control.glyph != Glyph::None) {
        DrawGlyph(painter, control.glyph, GlyphSquare(control.rect, left), colour);
        left += 20;
    }
    if (!control.label.isEmpty()) {
        // The text rectangle runs to the control's right edge, so its width shrinks by however far
        // left has moved.
        const QRect text(left, control.rect.y(), control.rect.x() + control.rect.width() - left,
                         control.rect.height());
        DrawArtworkText(painter, text, control.label, ArtworkLabelPixels, colour,
                        Qt::AlignLeft | Qt::AlignVCenter,
                        state == SkinState::Down ? QFont::DemiBold : QFont::Normal);
    }
}

void PaintCheckBox(QPainter& painter, const ControlLayout& control, SkinState state) {
    const QRect box = IndicatorSquare(control);
    switch (state) {
    case SkinState::Normal:
        // A corner cut of 0 gives the check box square corners.
        FillChamfered(painter, box, 0, palette::Well, palette::TextDim);
        break;
    case SkinState::Over:
        FillChamfered(painter, box, 0, palette::FaceHover, palette::Accent);
        break;
    case SkinState::Down:
        FillChamfered(painter, box, 0, palette::Accent, palette::Accent);
        DrawTick(painter, box, palette::WindowBackground);
        break;
    case SkinState::Disable:
        FillChamfered(painter, box, 0, palette::FaceDisabled, palette::BorderDisabled);
        break;
    }
    PaintIndicatorLabel(painter, control, box, state);
}

void PaintRadioOption(QPainter& painter, const ControlLayout& control, SkinState state) {
    // Inset by half the 1.5-pixel pen so the antialiased ring stays inside the indicator square.
    const QRectF ring = QRectF(IndicatorSquare(control)).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QColor ringColour = palette::TextDim;
    QColor fill = palette::Well;
    if (state == SkinState::Over || state == SkinState::Down) {
        ringColour = palette::Accent;
        // A selected option keeps the well fill, and the filled accent dot drawn below marks it.
        fill = state == SkinState::Over ? palette::FaceHover : palette::Well;
    } else if (state == SkinState::Disable) {
        ringColour = palette::BorderDisabled;
        fill = palette::FaceDisabled;
    }
    painter.setPen(QPen(ringColour, 1.5));
    painter.setBrush(fill);
    painter.drawEllipse(ring);
    if (state == SkinState::Down) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::Accent);
        // The dot is inset a further 3.5 pixels on each side within the ring.
        painter.drawEllipse(ring.adjusted(3.5, 3.5, -3.5, -3.5));
    }
    painter.restore();
    // IndicatorSquare is computed again because the ring above is a shrunken float copy, while the
    // label must be laid out from the full square.
    PaintIndicatorLabel(painter, control, IndicatorSquare(control), state);
}

void PaintStepOption(QPainter& painter, const ControlLayout& control, SkinState state) {
    const FaceColours face = ButtonFace(state);
    const QRect& rect = control.rect;
    FillChamfered(painter, rect, 3, face.fill, face.border);
    // Four bars of rising height; the step's own bars are lit.
    const int barWidth = 3;
    const int gap = 2;
    // Four bars of width 3 with three gaps of 2 make 18 pixels, centred in the rectangle.
    const int total = 4 * barWidth + 3 * gap;
    const int left = rect.x() + (rect.width() - total) / 2;
    const int bottom = rect.y() + rect.height() - 6;
    for (int bar = 0; bar < 4; ++bar) {
        // Bar heights are 4, 7, 10 and 13, rising from a common baseline 6 pixels above the
        // bottom.
        const int height = 4 + bar * 3;
        // A bar is lit when its index is at most control.number, so number 1 lights the first two
        // bars.
        QColor colour = bar <= control.number ? palette::Text : palette::FaceBorder;
        // In Over and Down the lit bars turn accent; a disabled control dims every bar, lit or
        // not.
        if (bar <= control.number && (state == SkinState::Down || state == SkinState::Over)) {
            colour = palette::Accent;
        } else if (state == SkinState::Disable) {
            colour = palette::BorderDisabled;
        }
        painter.fillRect(left + bar * (barWidth + gap), bottom - height, barWidth, height, colour);
    }
}

void PaintSpin(QPainter& painter, const ControlLayout& control, SkinState state) {
    // The engine's split: number area up to 16 pixels from the right edge,
    // arrows in the last 15 columns, the up arrow above the middle row.
    const QRect& rect = control.rect;
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    // The middle row belongs to neither arrow: a height of 21 at y 0 gives middle 11, the up arrow
    // rows 0 to 10 and the down arrow rows 12 to 20.
    const int middle = bottom - rect.height() / 2;
    const QRect number(rect.x(), rect.y(), rect.width() - 16, rect.height());
    FillChamfered(painter, number, 0, palette::Well, palette::FaceBorder);
    const FaceColours face = ButtonFace(state);
    const QRect up(right - metrics::SpinArrowWidth, rect.y(), metrics::SpinArrowWidth,
                   middle - rect.y());
    const QRect down(right - metrics::SpinArrowWidth, middle + 1, metrics::SpinArrowWidth,
                     bottom - middle - 1);
    for (const QRect& arrow : {up, down}) {
        FillChamfered(painter, arrow, 0, face.fill, face.border);
        // Compares rectangles, not identity; this works because up and down never have equal
        // rectangles.
        const bool pointsUp = arrow == up;
        const QPointF centre = QRectF(arrow).center();
        QPolygonF triangle;
        // The sign flips the triangle: the base lies 2 pixels toward the far side and the tip 2
        // pixels the other way, 7 pixels wide at the base.
        const double direction = pointsUp ? -1.0 : 1.0;
        triangle << QPointF(centre.x() - 3.5, centre.y() - direction * 2.0)
                 << QPointF(centre.x() + 3.5, centre.y() - direction * 2.0)
                 << QPointF(centre.x(), centre.y() + direction * 2.0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        // The Normal state uses the plain text colour; the other states follow the face's text
        // colour.
        painter.setBrush(state == SkinState::Normal ? palette::Text : face.text);
        painter.drawPolygon(triangle);
        painter.restore();
    }
}

void PaintSlider(QPainter& painter, const ControlLayout& control, SkinState state) {
    // The engine shows the groove from the normal picture and the part left of
    // the thumb from the pressed one.
    const QRect& rect = control.rect;
    // The groove is 4 pixels high, centred vertically, and inset one pixel on each side.
    const QRect groove(rect.x() + 1, rect.y() + rect.height() / 2 - 2, rect.width() - 2, 4);
    // The pressed picture holds only the accent-filled groove, with no outline.
    if (state == SkinState::Down) {
        painter.fillRect(groove, palette::Accent);
        return;
    }
    FillChamfered(painter, groove, 0, palette::Well, palette::FaceBorder);
}

void PaintLevel(QPainter& painter, const ControlLayout& control, SkinState state) {
    // Normal: empty gauge; Over: the part above the low mark; Down: the part at
    // or below it. Every fill is flat so that the percentage stays readable.
    switch (state) {
    case SkinState::Normal:
    case SkinState::Disable:
        FillChamfered(painter, control.rect, 0, palette::Well, palette::FaceBorder);
        break;
    case SkinState::Over:
        FillChamfered(painter, control.rect, 0, palette::AccentDim, palette::Accent);
        break;
    case SkinState::Down:
        // The Down fill is a fixed dark red with the warning colour as its border.
        FillChamfered(painter, control.rect, 0, QColor(0x7a, 0x24, 0x2a), palette::Warning);
        break;
    }
}

void PaintSwatch(QPainter& painter, const ControlLayout& control, SkinState state) {
    const FaceColours face = ButtonFace(state);
    FillChamfered(painter, control.rect, 0, face.fill, face.border);
    if (state == SkinState::Down) {
        painter.setPen(palette::Accent);
        // drawRect's pen extends a pixel to the right and bottom, so the rectangle is shrunk by 2
        // on those sides to stay inside.
        painter.drawRect(control.rect.adjusted(1, 1, -2, -2));
    }
    // The program fills the inner rectangle with the colour itself.
    painter.fillRect(control.textRect, palette::FaceBorder);
}

void PaintBadge(QPainter& painter, const ControlLayout& control) {
    const QRect& rect = control.rect;
    // The badge has a larger corner cut of 8 and draws its number at size 15 in bold accent.
    FillChamfered(painter, rect, 8, palette::Face, palette::FaceBorder);
    DrawArtworkText(painter, rect, QString::number(control.number), 15, palette::Accent,
                    Qt::AlignCenter, QFont::Bold);
}

void PaintWell(QPainter& painter, const QRect& rect) {
    FillChamfered(painter, rect, 0, palette::Well, palette::FaceBorder);
}

} // namespace

void PaintControl(QPainter& painter, const ControlLayout& control, SkinState state,
                  const ArtworkPictures& pictures) {
    // The save here pairs with the restore at the end, which undoes both the clip and any pen or
    // brush left set by the painters.
    painter.save();
    // A slanted tab draws outside its own rectangle, so clipping is applied only when there is no
    // slant.
    if (control.slant == 0) {
        painter.setClipRect(control.rect);
    }
    switch (control.look) {
    case Look::Button:
        PaintButton(painter, control, state);
        break;
    case Look::IconButton:
        PaintIconButton(painter, control, state);
        break;
    case Look::Icon:
        // A plain icon ignores the state and is always drawn in the dim text colour.
        DrawGlyph(painter, control.glyph, control.rect, palette::TextDim);
        break;
    case Look::Segment:
        PaintSegment(painter, control, state);
        break;
    case Look::Tab:
        PaintTab(painter, control, state);
        break;
    case Look::ButtonSlot:
        PaintButtonSlot(painter, control, state);
        break;
    case Look::Leader:
        PaintLeader(painter, control, state);
        break;
    case Look::CheckBox:
        PaintCheckBox(painter, control, state);
        break;
    case Look::RadioOption:
        PaintRadioOption(painter, control, state);
        break;
    case Look::StepOption:
        PaintStepOption(painter, control, state);
        break;
    case Look::Label:
        if (control.glyph != Glyph::None) {
            // A label paints only its glyph, 2 pixels in; a label without a glyph draws nothing.
            DrawGlyph(painter, control.glyph, GlyphSquare(control.rect, control.rect.x() + 2),
                      palette::TextDim);
        }
        break;
    case Look::Spin:
        PaintSpin(painter, control, state);
        break;
    case Look::Slider:
        PaintSlider(painter, control, state);
        break;
    case Look::Level:
        PaintLevel(painter, control, state);
        break;
    case Look::Swatch:
        PaintSwatch(painter, control, state);
        break;
    case Look::BatteryImage:
        // The image is drawn at the control's top-left without scaling, and may extend past the
        // rectangle, where the clip cuts it off.
        painter.drawImage(control.rect.topLeft(), pictures.batteryUnknown);
        break;
    case Look::MousePicture:
        painter.drawImage(control.rect.topLeft(), pictures.mouseOverview);
        break;
    case Look::Field:
    case Look::List:
        PaintWell(painter, control.rect);
        break;
    // An area look paints nothing.
    case Look::Area:
        break;
    case Look::Badge:
        PaintBadge(painter, control);
        break;
    }
    painter.restore();
}

} // namespace wgmouse::skingen
