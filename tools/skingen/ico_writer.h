#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

namespace wgmouse::skingen {

// A Windows icon file with one entry per picture (each at most 256 pixels a
// side), stored as 32-bit bitmaps with alpha plus the one-bit mask older
// readers use.
QByteArray EncodeIco(const std::vector<QImage>& pictures);

} // namespace wgmouse::skingen
