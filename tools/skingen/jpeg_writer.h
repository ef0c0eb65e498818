#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace wgmouse::skingen {

// A baseline JPEG file at the given quality with full-resolution colour
// (no chroma subsampling): the pictures have thin coloured lines that
// subsampled colour would smear. Nothing when the encoder fails.
std::optional<QByteArray> EncodeJpeg(const QImage& image, int quality);

} // namespace wgmouse::skingen
