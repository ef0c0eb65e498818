/*
 * Checks a window's layout table. CheckLayout tests names and geometry, and CheckCaptionsFit
 * measures every caption with the engine's text drawing. Slanted controls are compared row by row:
 * each row's covered columns start at SlantedRowStart, and the window's allowed columns come from
 * WindowRowSpan, so both slants and corner cuts are counted.
 */
#include "layout_check.h"

#include "platform/ui/text_drawing.h"
#include "theme.h"
#include "window_painter.h"

#include <optional>

namespace wgmouse::skingen {

namespace {

// The columns a control covers in one row, or nothing when it does not reach
// that row.
std::optional<RowSpan> ControlRowSpan(const ControlLayout& control, int row) {
    const QRect& rect = control.rect;
    // Rows are half-open: a rectangle at y 10 with height 5 covers rows 10 to 14.
    if (row < rect.y() || row >= rect.y() + rect.height()) {
        return std::nullopt;
    }
    const int start = SlantedRowStart(rect, control.slant, row);
    return RowSpan{start, start + rect.width()};
}

bool Overlap(const ControlLayout& first, const ControlLayout& second) {
    // Only rows that both controls reach are compared. When they share none, top is not below
    // bottom and the loop never runs.
    const int top = std::max(first.rect.y(), second.rect.y());
    const int bottom =
        std::min(first.rect.y() + first.rect.height(), second.rect.y() + second.rect.height());
    for (int row = top; row < bottom; ++row) {
        const auto one = ControlRowSpan(first, row);
        const auto other = ControlRowSpan(second, row);
        // Spans are half-open too, so a control ending at column 50 and one starting at 50 touch
        // without overlapping.
        if (one && other && one->start < other->end && other->start < one->end) {
            return true;
        }
    }
    return false;
}

bool InsideWindow(const WindowLayout& window, const ControlLayout& control) {
    for (int row = control.rect.y(); row < control.rect.y() + control.rect.height(); ++row) {
        if (row < 0 || row >= window.size.height()) {
            return false;
        }
        const RowSpan allowed = WindowRowSpan(window, row);
        // The span always exists here, because the loop only visits rows inside the control's own
        // rectangle.
        const RowSpan used = *ControlRowSpan(control, row);
        if (used.start < allowed.start || used.end > allowed.end) {
            return false;
        }
    }
    return true;
}

// Edges are taken as position plus size: inner 10,10,20,20 fits outer 0,0,30,30 exactly.
bool Inside(const QRect& inner, const QRect& outer) {
    return inner.x() >= outer.x() && inner.y() >= outer.y() &&
           inner.x() + inner.width() <= outer.x() + outer.width() &&
           inner.y() + inner.height() <= outer.y() + outer.height();
}

QString Where(const WindowLayout& window, const ControlLayout& control) {
    return QStringLiteral("%1: \"%2\"").arg(window.fileName, control.name);
}

// The rectangle the engine lays a caption out in.
QRect CaptionArea(const ControlLayout& control) {
    // For a rect of 0,0,100,20 with slant 6 and left alignment, setLeft moves the left edge to 6
    // and keeps the right edge, leaving width 94; the inset then leaves 90.
    QRect area = control.textRect.isValid() ? control.textRect : control.rect;
    if (control.slant > 0) {
        area.setLeft(area.left() + control.slant);
    }
    if (control.look == Look::Spin) {
        area.setWidth(area.width() - 16);
    }
    if (control.caption.align != TextAlign::Centre) {
        area.setWidth(area.width() - 4);
    }
    return area;
}

} // namespace

QStringList CheckLayout(const WindowLayout& window) {
    QStringList problems;
    const auto& controls = window.controls;
    for (std::size_t index = 0; index < controls.size(); ++index) {
        const ControlLayout& control = controls[index];
        // Rejects an empty name, a comma (which separates the line's fields), more than 255
        // characters, or blanks at either end.
        if (control.name.isEmpty() || control.name.contains(',') || control.name.size() > 255 ||
            control.name.trimmed() != control.name) {
            problems
                << QStringLiteral("%1: the name cannot be read back").arg(Where(window, control));
        }
        if (control.rect.width() <= 0 || control.rect.height() <= 0) {
            problems << QStringLiteral("%1: the rectangle is empty").arg(Where(window, control));
            // An empty control skips every later check, including duplicate names. The isValid
            // test below also keeps it out of other controls' overlap checks.
            continue;
        }
        if (!InsideWindow(window, control)) {
            problems << QStringLiteral("%1: lies outside the window's shape")
                            .arg(Where(window, control));
        }
        if (control.textRect.isValid() &&
            (control.slant != 0 || !Inside(control.textRect, control.rect))) {
            problems << QStringLiteral("%1: the text rectangle would be ignored")
                            .arg(Where(window, control));
        }
        // Each pair is visited once, so a repeated name is reported at its first occurrence, once
        // for each later copy.
        for (std::size_t other = index + 1; other < controls.size(); ++other) {
            if (controls[other].name == control.name) {
                problems << QStringLiteral("%1: appears twice").arg(Where(window, control));
            }
            if (controls[other].rect.isValid() && Overlap(control, controls[other])) {
                problems << QStringLiteral("%1: overlaps \"%2\"")
                                .arg(Where(window, control), controls[other].name);
            }
        }
    }
    return problems;
}

QStringList CheckCaptionsFit(const WindowLayout& window) {
    QStringList problems;
    // The 1x1 bitmap serves only as the surface the text is measured on.
    Bitmap24 scratch(1, 1);
    for (const ControlLayout& control : window.controls) {
        // Measured by the engine's own text layout, so that font, size and
        // rounding are exactly what the window will show.
        const QRect area = CaptionArea(control);
        const bool wraps = control.caption.wrap == TextWrap::WordWrap;
        const std::uint32_t format =
            DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
        for (const QString& text : control.caption.texts) {
            // Measuring starts at the area's width and zero height, so wrapping breaks lines at
            // that width and the returned height shows how many lines were needed.
            Rect measured{0, 0, area.width(), 0};
            DrawTextW(scratch, text, measured, format, TextFont{control.caption.pointSize, 0, 0});
            if (measured.width() > area.width() || measured.height() > area.height()) {
                problems << QStringLiteral("%1: \"%2\" needs %3 x %4 pixels, has %5 x %6")
                                .arg(Where(window, control), text)
                                .arg(measured.width())
                                .arg(measured.height())
                                .arg(area.width())
                                .arg(area.height());
            }
        }
    }
    return problems;
}

} // namespace wgmouse::skingen
