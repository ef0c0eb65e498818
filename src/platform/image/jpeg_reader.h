#pragma once

#include "platform/image/bitmap24.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace wgmouse {

// Decodes a JPEG image at the decoder's best quality (accurate DCT, smooth
// chroma upsampling) to 24 bits. Damaged data, CMYK images and pictures
// larger than Bitmap24 accepts give nothing.
std::optional<Bitmap24> DecodeJpeg(std::span<const std::uint8_t> file);

std::optional<Bitmap24> LoadJpegImage(const QString& path);

} // namespace wgmouse
