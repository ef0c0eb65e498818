/*
 * Builds BMP files byte by byte from a BmpLayout and a callback that gives each pixel's stored
 * value, then writes them to disk. EncodeBmp emits the 14-byte file header, then the 12-byte core
 * header or the 40-byte info header, then three masks when compression is 3, then the palette,
 * then the pixel rows. Rows run bottom-up unless topDown is set. WriteBytes saves any byte vector.
 * WriteBmp24 feeds a default 24-bit layout to EncodeBmp, reordering the colour bytes on the way.
 * Nothing is shared between calls.
 */
#pragma once

// Writes small BMP files for tests, in every layout the reader accepts and in
// a few it must refuse.

#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace wgmouse::testing {

// The defaults describe a 1x1, 24-bit, bottom-up, uncompressed picture with no palette.
struct BmpLayout {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    bool topDown = false;
    std::uint32_t compression = 0; // 0 BI_RGB, 3 BI_BITFIELDS
    // Written only when compression is 3, in array order, straight after the header.
    std::uint32_t masks[3] = {0, 0, 0};
    // Its size also fills the info header's colours-used field.
    std::vector<std::uint32_t> palette; // 0x00RRGGBB entries
    bool coreHeader = false;            // the 12-byte header of old files
};

// rawPixel gives the stored value of a pixel: a palette index up to 8 bits,
// 0x00RRGGBB for 24 bits, the packed value for 16 and 32 bits.
inline std::vector<std::uint8_t> EncodeBmp(const BmpLayout& layout,
                                           const std::function<std::uint32_t(int, int)>& rawPixel) {
    std::vector<std::uint8_t> bytes;
    // Little-endian: the low byte goes first, and bits above 16 are dropped.
    auto put16 = [&](std::uint32_t value) {
        bytes.push_back(std::uint8_t(value));
        bytes.push_back(std::uint8_t(value >> 8));
    };
    // Two halves, low half first, so 0x11223344 becomes 44 33 22 11.
    auto put32 = [&](std::uint32_t value) {
        put16(value & 0xFFFF);
        put16(value >> 16);
    };
    const std::uint32_t headerSize = layout.coreHeader ? 12 : 40;
    const bool withMasks = layout.compression == 3;
    const std::size_t entrySize = layout.coreHeader ? 3 : 4;
    // For example, two palette entries after the info header take 8 bytes, and bitfields add 12
    // more for the three masks.
    const std::size_t tableBytes = layout.palette.size() * entrySize + (withMasks ? 12 : 0);
    // Each row is padded to a multiple of 4 bytes. Width 3 at 24 bits: (72 + 31) / 32 = 3 words,
    // so 12 bytes, of which 9 hold pixels. Width 5 at 1 bit: (5 + 31) / 32 = 1 word, so 4 bytes.
    const std::size_t rowBytes = ((std::size_t(layout.width) * layout.bitsPerPixel + 31) / 32) * 4;
    // Pixel data starts here: 14 + 40 + 0 = 54 for the default layout.
    const std::uint32_t offset = std::uint32_t(14 + headerSize + tableBytes);

    bytes.push_back('B');
    bytes.push_back('M');
    // File size. The default 1x1 picture gives rowBytes 4, so 54 + 4 = 58.
    put32(std::uint32_t(offset + rowBytes * std::size_t(layout.height)));
    put32(0);
    put32(offset);
    put32(headerSize);
    // The core header holds width and height in 16 bits each, then planes and depth. It has no
    // field for compression, palette count or row direction.
    if (layout.coreHeader) {
        put16(std::uint32_t(layout.width));
        put16(std::uint32_t(layout.height));
        put16(1);
        put16(layout.bitsPerPixel);
    } else {
        put32(std::uint32_t(layout.width));
        // A negative height marks top-down rows: height 4 becomes -4, stored as 0xFFFFFFFC.
        put32(std::uint32_t(layout.topDown ? -layout.height : layout.height));
        put16(1);
        put16(layout.bitsPerPixel);
        put32(layout.compression);
        put32(std::uint32_t(rowBytes * std::size_t(layout.height)));
        // The horizontal and vertical resolution fields.
        put32(2835);
        put32(2835);
        put32(std::uint32_t(layout.palette.size()));
        put32(0);
    }
    if (withMasks) {
        for (std::uint32_t mask : layout.masks) {
            put32(mask);
        }
    }
    // 0x00RRGGBB written low byte first comes out as blue, green, red. The info-header layout adds
    // a zero fourth byte, matching entrySize.
    for (std::uint32_t entry : layout.palette) {
        bytes.push_back(std::uint8_t(entry));
        bytes.push_back(std::uint8_t(entry >> 8));
        bytes.push_back(std::uint8_t(entry >> 16));
        if (!layout.coreHeader) {
            bytes.push_back(0);
        }
    }
    // `stored` counts rows in file order and y is the picture row it holds. Bottom-up with height
    // 3, stored 0 is y 2.
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.topDown ? stored : layout.height - 1 - stored;
        // Starting from zeros keeps padding and unused bits at zero and lets the sub-byte cases OR
        // their bits in.
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t value = rawPixel(x, y);
            switch (layout.bitsPerPixel) {
            case 1:
                // The leftmost pixel takes the most significant bit: x = 9 lands in byte 1, bit 6.
                row[std::size_t(x) / 8] |= std::uint8_t((value & 1) << (7 - x % 8));
                break;
            case 4:
                // An even x takes the high nibble: x = 3 lands in byte 1, low nibble.
                row[std::size_t(x) / 2] |= std::uint8_t((value & 0xF) << (x % 2 == 0 ? 4 : 0));
                break;
            case 8:
                row[std::size_t(x)] = std::uint8_t(value);
                break;
            case 16:
                row[std::size_t(x) * 2] = std::uint8_t(value);
                row[std::size_t(x) * 2 + 1] = std::uint8_t(value >> 8);
                break;
            case 24: // stored blue, green, red
                row[std::size_t(x) * 3] = std::uint8_t(value);
                row[std::size_t(x) * 3 + 1] = std::uint8_t(value >> 8);
                row[std::size_t(x) * 3 + 2] = std::uint8_t(value >> 16);
                break;
            case 32:
                for (int byte = 0; byte < 4; ++byte) {
                    row[std::size_t(x) * 4 + std::size_t(byte)] = std::uint8_t(value >> (8 * byte));
                }
                break;
            // Any other depth leaves the row all zeros.
            default:
                break;
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

// Truncates an existing file. Returns true only if the file opens and every byte is written.
inline bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::int64_t>(bytes.size())) ==
               static_cast<std::int64_t>(bytes.size());
}

// A 24-bit picture whose pixels are given as colours 0x00BBGGRR, the way
// the drawing code names them.
inline bool WriteBmp24(const QString& path, int width, int height,
                       const std::function<std::uint32_t(int, int)>& colour) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    return WriteBytes(path, EncodeBmp(layout, [&](int x, int y) {
                          const std::uint32_t value = colour(x, y);
                          // Swaps the lowest and third bytes, so 0x00BBGGRR becomes 0x00RRGGBB.
                          // Pure red 0x000000FF becomes 0x00FF0000, which EncodeBmp stores as 00
                          // 00 FF.
                          return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
                      }));
}

} // namespace wgmouse::testing
