#pragma once

#include "interface_text.h"
#include "layout.h"

namespace wgmouse::skingen {

// Fills in the optional parts of one control in the layout tables, so that a
// table row reads as name, rectangle, look and then only what that row needs.
class ControlRow {
public:
    explicit ControlRow(ControlLayout& control) : control_(control) {}

    ControlRow& Slant(int dx) {
        control_.slant = dx;
        return *this;
    }
    ControlRow& TextRect(const QRect& rect) {
        control_.textRect = rect;
        return *this;
    }
    ControlRow& Label(const QString& text) {
        control_.label = text;
        return *this;
    }
    ControlRow& LabelRow(TextId row) { return Label(EnglishRow(row)); }
    ControlRow& WithGlyph(Glyph glyph) {
        control_.glyph = glyph;
        return *this;
    }
    ControlRow& Number(int number) {
        control_.number = number;
        return *this;
    }
    // A caption the program writes in every language alike (numbers, names).
    ControlRow& Caption(const QString& text, int pointSize, TextAlign align,
                        TextWrap wrap = TextWrap::SingleLine) {
        return Captions({text}, pointSize, align, wrap);
    }
    // The captions of language rows, RowsInEveryLanguage.
    ControlRow& Captions(std::vector<QString> texts, int pointSize, TextAlign align,
                         TextWrap wrap = TextWrap::SingleLine) {
        control_.caption = CaptionHint{std::move(texts), pointSize, align, wrap};
        return *this;
    }
    ControlRow& CaptionRow(TextId row, int pointSize, TextAlign align,
                           TextWrap wrap = TextWrap::SingleLine) {
        return Captions(RowsInEveryLanguage({row}), pointSize, align, wrap);
    }

private:
    ControlLayout& control_;
};

class LayoutBuilder {
public:
    explicit LayoutBuilder(WindowLayout& window) : window_(window) {}

    ControlRow Add(const QString& name, const QRect& rect, Look look) {
        ControlLayout control;
        control.name = name;
        control.rect = rect;
        control.look = look;
        window_.controls.push_back(control);
        return ControlRow(window_.controls.back());
    }

    void Decorate(DecorationKind kind, const QRect& rect, const QString& text = {},
                  const QPoint& anchor = {}) {
        window_.decorations.push_back(Decoration{kind, rect, text, anchor});
    }

private:
    WindowLayout& window_;
};

} // namespace wgmouse::skingen
