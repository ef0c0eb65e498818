#pragma once

#include "platform/image/bitmap24.h"

namespace wgmouse {

// How a picture is resampled: Smooth averages (or interpolates) neighbouring
// pixels; Nearest keeps every colour as it is, for pictures whose colours
// mean something, such as a see-through key colour.
enum class ScaleFilter { Smooth, Nearest };

// The picture source (at any scale) redrawn as width x height skin pixels at
// scale; null for a null source or an unusable size.
Bitmap24 ScalePicture(const Bitmap24& source, std::int32_t width, std::int32_t height, double scale,
                      ScaleFilter filter);

} // namespace wgmouse
