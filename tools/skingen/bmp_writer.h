#pragma once

#include <QByteArray>
#include <QImage>

namespace wgmouse::skingen {

// A Windows bitmap file: 24 bits per pixel, uncompressed, rows bottom-up and
// padded to four bytes — the plainest form every bitmap reader accepts.
QByteArray EncodeBmp24(const QImage& image);

} // namespace wgmouse::skingen
