/*
 * Writes any QImage as an uncompressed 24-bit BMP file. It converts the image to 32-bit RGB first,
 * writes the 14-byte file header and the 40-byte info header, and then writes the pixel rows from
 * the bottom up, each padded with zero bytes to a four-byte boundary.
 */
#include "bmp_writer.h"

#include "little_endian.h"

namespace wgmouse::skingen {

QByteArray EncodeBmp24(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rounds each row up to a multiple of four bytes: a width of 5 gives 15 bytes, then (15 + 3) &
    // ~3 = 16, with one byte of padding.
    const int rowBytes = (width * 3 + 3) & ~3;
    constexpr int FileHeaderSize = 14;
    constexpr int InfoHeaderSize = 40;
    const int pixelBytes = rowBytes * height;

    QByteArray file;
    file.reserve(FileHeaderSize + InfoHeaderSize + pixelBytes);
    file.append("BM", 2);
    AppendUint32(file, FileHeaderSize + InfoHeaderSize + pixelBytes);
    AppendUint32(file, 0);
    // Pixel data starts right after the two headers, at offset 54, because no colour table follows
    // a 24-bit header.
    AppendUint32(file, FileHeaderSize + InfoHeaderSize);
    AppendUint32(file, InfoHeaderSize);
    AppendUint32(file, std::uint32_t(width));
    // A positive height tells readers the rows are stored bottom-up, which is why the loop below
    // starts at the last scan line.
    AppendUint32(file, std::uint32_t(height));
    AppendUint16(file, 1);  // planes
    AppendUint16(file, 24); // bits per pixel
    AppendUint32(file, 0);  // BI_RGB
    AppendUint32(file, std::uint32_t(pixelBytes));
    AppendUint32(file, 2835); // 72 dots per inch, in dots per metre
    AppendUint32(file, 2835);
    // Colours used and important colours are both zero, meaning all colours.
    AppendUint32(file, 0);
    AppendUint32(file, 0);

    const QByteArray padding(rowBytes - width * 3, '\0');
    for (int row = height - 1; row >= 0; --row) {
        // Format_RGB32 stores each pixel as one QRgb, so the scan line is read as QRgb values.
        const auto* pixels = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        for (int column = 0; column < width; ++column) {
            const QRgb pixel = pixels[column];
            // BMP stores each pixel as blue, green, red, so the channels are written in reverse of
            // their QRgb order.
            const char bgr[3] = {char(qBlue(pixel)), char(qGreen(pixel)), char(qRed(pixel))};
            file.append(bgr, 3);
        }
        file.append(padding);
    }
    return file;
}

} // namespace wgmouse::skingen
