/*
 * Encodes a picture as JPEG through libjpeg. EncodeJpeg packs the picture into tight 24-bit rows,
 * and Compress runs the library into a memory buffer. Library errors jump back to setjmp, so a
 * failure yields an empty result.
 */
#include "jpeg_writer.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace wgmouse::skingen {

namespace {

// The library only sees `base`, and LeaveOnError casts it back to the whole struct to reach the
// jump target.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf resume;
};

[[noreturn]] void LeaveOnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->resume, 1);
}

// Runs the encoder; kept free of objects with destructors because the error
// path leaves it with longjmp.
bool Compress(const std::vector<std::uint8_t>& rgb, int width, int height, int quality,
              std::uint8_t** output, std::uint64_t* outputSize) {
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    // Replaces the default handler, which exits the process, with a jump back to the setjmp below.
    errors.base.error_exit = LeaveOnError;
    if (setjmp(errors.resume) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, output, outputSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Set after jpeg_set_defaults, which would otherwise sample luma at a finer resolution than
    // colour.
    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.data() + std::size_t(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::optional<QByteArray> EncodeJpeg(const QImage& image, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) {
        return std::nullopt;
    }
    // Copies row by row because a QImage scan line may be padded. A width of 5 gives 15 pixel
    // bytes in a 16-byte line.
    std::vector<std::uint8_t> pixels(std::size_t(rgb.width()) * rgb.height() * 3);
    for (int row = 0; row < rgb.height(); ++row) {
        const uchar* line = rgb.constScanLine(row);
        std::copy(line, line + rgb.width() * 3,
                  pixels.begin() + std::ptrdiff_t(row) * rgb.width() * 3);
    }
    std::uint8_t* output = nullptr;
    std::uint64_t outputSize = 0;
    const bool encoded = Compress(pixels, rgb.width(), rgb.height(), quality, &output, &outputSize);
    std::optional<QByteArray> result;
    if (encoded && output != nullptr) {
        result = QByteArray(reinterpret_cast<const char*>(output), qsizetype(outputSize));
    }
    // The buffer is freed whether or not encoding succeeded, since it may have been allocated
    // before a failure. Freeing null does nothing.
    std::free(output);
    return result;
}

} // namespace wgmouse::skingen
