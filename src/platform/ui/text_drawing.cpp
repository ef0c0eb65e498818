#include "platform/ui/text_drawing.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace wgmouse {
namespace {

QFont MakeFont(const TextFont& font) {
    QFont result = QGuiApplication::font();
    // Skins are laid out in pixels for 96 pixels per inch; the size must not
    // follow the screen of the machine that draws them.
    const int pixels = int(std::lround(double(std::max(font.pointSize, 1)) * 96.0 / 72.0));
    result.setPixelSize(std::max(pixels, 1));
    result.setBold((font.style & FontBold) != 0);
    result.setItalic((font.style & FontItalic) != 0);
    result.setUnderline((font.style & FontUnderline) != 0);
    result.setStrikeOut((font.style & FontStrikeOut) != 0);
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

QString StripPrefixes(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == u'&') {
            if (index + 1 < text.size() && text[index + 1] == u'&') {
                result += u'&';
                ++index;
            }
            continue;
        }
        result += text[index];
    }
    return result;
}

// The width a line needs in whole pixels: its advance rounded up, plus what
// the last glyph reaches past it (italic overhang), so measuring never gives
// a box that clips the drawn text.
int InkWidth(const QString& line, const QFontMetricsF& exact) {
    if (line.isEmpty()) {
        return 0;
    }
    const qreal overhang = std::max<qreal>(0, -exact.rightBearing(line.back()));
    return int(std::ceil(exact.horizontalAdvance(line) + overhang));
}

struct Line {
    QString text;
    int width = 0;
};

struct Layout {
    std::vector<Line> lines;
    int lineHeight = 0;
    int ascent = 0;
    int height() const { return lineHeight * int(lines.size()); }
    int Widest() const {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
        }
        return widest;
    }
};

Layout LayOutSingleLine(const QString& text, const QFont& font, const QFontMetrics& metrics,
                        const Rect& rect, std::uint32_t format) {
    const QFontMetricsF exact(font);
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool measuring = (format & DT_CALCRECT) != 0;
    // Only text wider than the box is shortened, by the same measure that
    // sized the box: a caption drawn in its measured box is shown whole.
    if ((format & DT_END_ELLIPSIS) != 0 && !measuring && InkWidth(line, exact) > rect.width()) {
        line = metrics.elidedText(line, Qt::ElideRight, std::max(rect.width(), 0));
    }
    return Layout{{Line{line, InkWidth(line, exact)}}, metrics.height(), metrics.ascent()};
}

Layout LayOutBrokenLines(const QString& text, const QFont& font, const QFontMetrics& metrics,
                         const Rect& rect, std::uint32_t format) {
    Layout layout{{}, metrics.height(), metrics.ascent()};
    const QFontMetricsF exact(font);
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const int width = std::max(rect.width(), 1);
    for (const QString& paragraph : paragraphs.split(u'\n')) {
        if (paragraph.isEmpty()) {
            layout.lines.push_back(Line{});
            continue;
        }
        QTextLayout breaker(paragraph, font);
        QTextOption option;
        // An edit control also breaks a word that is wider than the line.
        option.setWrapMode((format & DT_EDITCONTROL) != 0
                               ? QTextOption::WrapAtWordBoundaryOrAnywhere
                               : QTextOption::WordWrap);
        breaker.setTextOption(option);
        breaker.beginLayout();
        for (QTextLine line = breaker.createLine(); line.isValid(); line = breaker.createLine()) {
            line.setLineWidth(width);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Blanks at a break belong to neither line, as in the Windows call.
            while (part.endsWith(u' ')) {
                part.chop(1);
            }
            layout.lines.push_back(Line{part, InkWidth(part, exact)});
        }
        breaker.endLayout();
    }
    return layout;
}

int LineLeft(const Rect& rect, int lineWidth, std::uint32_t format) {
    if ((format & DT_CENTER) != 0) {
        return rect.left + (rect.width() - lineWidth) / 2;
    }
    if ((format & DT_RIGHT) != 0) {
        return rect.right - lineWidth;
    }
    return rect.left;
}

int FirstLineTop(const Rect& rect, const Layout& layout, std::uint32_t format) {
    if ((format & DT_SINGLELINE) != 0) {
        if ((format & DT_VCENTER) != 0) {
            return rect.top + (rect.height() - layout.lineHeight) / 2;
        }
        if ((format & DT_BOTTOM) != 0) {
            return rect.bottom - layout.lineHeight;
        }
    }
    return rect.top;
}

} // namespace

std::int32_t DrawTextW(Bitmap24& target, const QString& text, Rect& rect, std::uint32_t format,
                       const TextFont& font) {
    const QString shown = (format & DT_NOPREFIX) != 0 ? text : StripPrefixes(text);
    const QFont qtFont = MakeFont(font);
    const QFontMetrics metrics(qtFont);
    const Layout layout =
        (format & DT_SINGLELINE) != 0 || (format & DT_WORDBREAK) == 0
            ? LayOutSingleLine(shown, qtFont, metrics, rect, format | DT_SINGLELINE)
            : LayOutBrokenLines(shown, qtFont, metrics, rect, format);
    if ((format & DT_CALCRECT) != 0) {
        rect.right = rect.left + layout.Widest();
        rect.bottom = rect.top + layout.height();
        return layout.height();
    }
    const Rect clip = rect.intersected(target.bounds());
    if (clip.isEmpty() || shown.isEmpty()) {
        return layout.height();
    }
    // Paint straight into the picture's own memory: the image must be built
    // over a non-const pointer with its real stride, or QPainter would draw
    // into a detached copy.
    QImage view(target.bits(), target.pixelWidth(), target.pixelHeight(), target.bytesPerLine(),
                QImage::Format_BGR888);
    // In skin pixels, drawn at the picture's own resolution.
    view.setDevicePixelRatio(target.scale());
    QPainter painter(&view);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
    painter.setFont(qtFont);
    painter.setPen(QColor(RedOf(font.colour), GreenOf(font.colour), BlueOf(font.colour)));
    const bool dropPartialLines = (format & DT_EDITCONTROL) != 0 && (format & DT_SINGLELINE) == 0;
    int top = FirstLineTop(rect, layout, format);
    for (const Line& line : layout.lines) {
        if (dropPartialLines && top + layout.lineHeight > rect.bottom && top != rect.top) {
            break;
        }
        painter.drawText(QPoint(LineLeft(rect, line.width, format), top + layout.ascent),
                         line.text);
        top += layout.lineHeight;
    }
    return layout.height();
}

} // namespace wgmouse
