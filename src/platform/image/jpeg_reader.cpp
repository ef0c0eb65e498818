/*
 * Decodes JPEG bytes held in memory into a 24-bit Bitmap24 through libjpeg. DecodeJpeg sets up an
 * error manager whose fatal exit jumps back into RunDecoder instead of ending the process. It runs
 * the decode there and destroys the decompressor however the decode ended. LoadJpegImage first
 * reads the file under the picture size cap.
 */
#include "platform/image/jpeg_reader.h"

#include "platform/image/image_file.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace wgmouse {
namespace {

// base must stay first, because libjpeg hands back a pointer to it and LeaveDecoder casts that
// pointer to the whole struct to reach escape.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

// Takes the place of libjpeg's fatal-error exit, which must not return to the library.
[[noreturn]] void LeaveDecoder(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->escape, 1);
}

// Warnings about damaged data are not worth a line on the console.
void IgnoreMessage(j_common_ptr) {}

// Kept apart from DecodeJpeg so that nothing with a destructor lives
// between setjmp and a longjmp out of the library.
bool RunDecoder(jpeg_decompress_struct& info, ErrorManager& errors,
                std::span<const std::uint8_t> file, Bitmap24& image) {
    // A nonzero value means a fatal libjpeg error jumped back here; DecodeJpeg still destroys the
    // decompressor.
    if (setjmp(errors.escape) != 0) {
        return false;
    }
    jpeg_mem_src(&info, file.data(), static_cast<std::uint64_t>(file.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        return false;
    }
    // Checked before decompressing, so an unacceptable size is refused before any bitmap is
    // allocated.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ||
        !Bitmap24::IsAcceptableSize(info.image_width, info.image_height)) {
        return false;
    }
    info.out_color_space = JCS_EXT_BGR;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    info.do_block_smoothing = TRUE;
    jpeg_start_decompress(&info);
    image = Bitmap24(std::int32_t(info.output_width), std::int32_t(info.output_height));
    // A failed allocation, or output that is not three bytes a pixel, ends the decode.
    if (image.isNull() || info.output_components != 3) {
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.row(std::int32_t(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::optional<Bitmap24> DecodeJpeg(std::span<const std::uint8_t> file) {
    if (file.empty()) {
        return std::nullopt;
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = LeaveDecoder;
    errors.base.output_message = IgnoreMessage;
    jpeg_create_decompress(&info);
    Bitmap24 image;
    const bool decoded = RunDecoder(info, errors, file, image);
    jpeg_destroy_decompress(&info);
    if (!decoded) {
        return std::nullopt;
    }
    return image;
}

std::optional<Bitmap24> LoadJpegImage(const QString& path) {
    const std::optional<QByteArray> bytes = ReadImageFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeJpeg(BytesOf(*bytes));
}

} // namespace wgmouse
