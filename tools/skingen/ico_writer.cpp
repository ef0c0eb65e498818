/*
 * Encodes pictures as a Windows icon file. Each picture becomes a 32-bit bottom-up bitmap followed
 * by its one-bit transparency mask. EncodeIco encodes every entry first, so that it knows their
 * sizes before writing the header and a directory whose offsets point at the entries in order.
 */
#include "ico_writer.h"

#include "little_endian.h"

namespace wgmouse::skingen {

namespace {

QByteArray EncodeEntry(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    QByteArray bytes;
    // The bitmap header counts the colour rows and the mask rows together.
    AppendUint32(bytes, 40);
    AppendUint32(bytes, std::uint32_t(width));
    AppendUint32(bytes, std::uint32_t(height * 2));
    AppendUint16(bytes, 1);
    AppendUint16(bytes, 32);
    // Compression 0 means plain RGB; image size, resolutions and colour counts are left at zero.
    AppendUint32(bytes, 0);
    AppendUint32(bytes, 0);
    AppendUint32(bytes, 0);
    AppendUint32(bytes, 0);
    AppendUint32(bytes, 0);
    AppendUint32(bytes, 0);
    // Rows go from the bottom up, as a bitmap with positive height is stored, and each pixel is
    // written as blue, green, red, alpha.
    for (int row = height - 1; row >= 0; --row) {
        const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(row));
        for (int column = 0; column < width; ++column) {
            const QRgb pixel = pixels[column];
            const char bgra[4] = {char(qBlue(pixel)), char(qGreen(pixel)), char(qRed(pixel)),
                                  char(qAlpha(pixel))};
            bytes.append(bgra, 4);
        }
    }
    // The mask: one bit a pixel, set where the icon is see-through; rows are
    // padded to whole 32-bit words.
    const int maskRowBytes = ((width + 31) / 32) * 4;
    // Mask rows are also bottom-up. A width of 20 gives (20 + 31) / 32 * 4 = 4 bytes a row, and
    // the bits past column 19 stay clear.
    for (int row = height - 1; row >= 0; --row) {
        QByteArray maskRow(maskRowBytes, '\0');
        const auto* pixels = reinterpret_cast<const QRgb*>(argb.constScanLine(row));
        for (int column = 0; column < width; ++column) {
            if (qAlpha(pixels[column]) == 0) {
                // The leftmost pixel takes the highest bit: column 10 sets 0x80 >> 2 = 0x20 in
                // byte 1.
                maskRow[column / 8] = char(maskRow[column / 8] | (0x80 >> (column % 8)));
            }
        }
        bytes.append(maskRow);
    }
    return bytes;
}

} // namespace

QByteArray EncodeIco(const std::vector<QImage>& pictures) {
    constexpr int HeaderSize = 6;
    constexpr int EntrySize = 16;
    std::vector<QByteArray> entries;
    entries.reserve(pictures.size());
    for (const QImage& picture : pictures) {
        entries.push_back(EncodeEntry(picture));
    }
    QByteArray file;
    AppendUint16(file, 0);
    AppendUint16(file, 1); // icon, not cursor
    AppendUint16(file, std::uint16_t(pictures.size()));
    // The first entry's data follows the 6-byte header and one 16-byte directory entry per
    // picture, so with two pictures it starts at 38.
    std::uint32_t offset = HeaderSize + EntrySize * std::uint32_t(pictures.size());
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const QImage& picture = pictures[index];
        // A side of 256 is written as 0.
        file.append(char(picture.width() & 0xFF));
        file.append(char(picture.height() & 0xFF));
        file.append('\0'); // no palette
        file.append('\0');
        AppendUint16(file, 1);
        AppendUint16(file, 32);
        AppendUint32(file, std::uint32_t(entries[index].size()));
        AppendUint32(file, offset);
        // Each later entry starts where the previous one's bytes end, in the order the entries are
        // appended below.
        offset += std::uint32_t(entries[index].size());
    }
    for (const QByteArray& entry : entries) {
        file.append(entry);
    }
    return file;
}

} // namespace wgmouse::skingen
