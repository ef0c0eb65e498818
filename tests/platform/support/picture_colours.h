#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

namespace wgmouse {

// The colour that covers most of `picture`: a window's background.
inline QColor MostCommonColour(const QImage& picture) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    QRgb mostCommon = qRgb(255, 255, 255);
    int mostCount = 0;
    for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry) {
        if (entry.value() > mostCount) {
            mostCommon = entry.key();
            mostCount = entry.value();
        }
    }
    return QColor(mostCommon);
}

// Lightness (0-255) below which a background counts as dark; the toolkit's
// default light look is far above it.
constexpr int DarkLightness = 80;

} // namespace wgmouse
