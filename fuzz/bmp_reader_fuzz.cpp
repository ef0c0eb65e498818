// Feeds arbitrary bytes to the BMP reader, and what it accepts on to the
// 24-bit conversion and the window-region builder.

#include "platform/image/bmp_reader.h"
#include "skin/window_shape.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<wgmouse::BmpPixels> pixels = wgmouse::DecodeBmp({data, size});
    if (!pixels) {
        return 0;
    }
    const wgmouse::Bitmap24 image = wgmouse::ToBitmap24(*pixels);
    if (image.width() != pixels->width || image.height() != pixels->height) {
        __builtin_trap();
    }
    (void)wgmouse::RegionFromPixels(*pixels, 0xFFFFFF);
    return 0;
}
