// Feeds arbitrary bytes to the JPEG reader (libjpeg-turbo behind our error
// handling and size checks): nothing may crash, leak or hang, and what it
// accepts is a picture of a size Bitmap24 takes, with every pixel readable.

#include "platform/image/jpeg_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<wgmouse::Bitmap24> image = wgmouse::DecodeJpeg({data, size});
    if (!image) {
        return 0;
    }
    if (image->isNull() || !wgmouse::Bitmap24::IsAcceptableSize(image->width(), image->height())) {
        __builtin_trap();
    }
    // The corners, so that a picture whose memory is shorter than its size
    // shows under the address sanitizer.
    (void)image->pixel(0, 0);
    (void)image->pixel(image->width() - 1, image->height() - 1);
    return 0;
}
