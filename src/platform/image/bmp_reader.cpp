/*
 * Decodes Windows bitmap files held in memory, either into their raw stored pixels or into a
 * 24-bit Bitmap24. ReadHeader and LocatePixels check the file header, the info header, the format,
 * the size limits, the colour table and the bounds of the pixel data. They produce a StoredPixels
 * that says where each row lies, so the decoders only copy or convert rows. DecodeBmp copies the
 * rows top-first into a BmpPixels, and ToBitmap24 converts any supported depth to blue, green,
 * red. DecodeBmpImage skips the intermediate copy for 24-bit files, and the path helpers read a
 * file and pass its bytes on.
 */
#include "platform/image/bmp_reader.h"

#include "platform/image/image_file.h"

#include <bit>
#include <cstring>

namespace wgmouse {
namespace {

// Compression codes from the info header: uncompressed pixels, and pixels laid out by three
// channel masks.
constexpr std::uint32_t CompressionRgb = 0;
constexpr std::uint32_t CompressionBitfields = 3;
// The file header holds the signature and, at byte 10, the data offset. The info header follows
// it.
constexpr std::size_t FileHeaderSize = 14;
// Sizes of the core header, which has 16-bit sizes, and of the plain info header.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

// Little-endian field reader that refuses to read past the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Cannot overflow: offset is checked first, then length against what remains, instead of
    // adding the two.
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    // These readers do no bounds check of their own, so each caller checks Has first.
    std::uint16_t u16(std::size_t offset) const {
        return std::uint16_t(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::uint32_t u32(std::size_t offset) const {
        return std::uint32_t(bytes_[offset]) | (std::uint32_t(bytes_[offset + 1]) << 8) |
               (std::uint32_t(bytes_[offset + 2]) << 16) |
               (std::uint32_t(bytes_[offset + 3]) << 24);
    }
    // Reinterprets the bits as signed, so a top-down height reads as negative.
    std::int32_t i32(std::size_t offset) const { return std::int32_t(u32(offset)); }
    const std::uint8_t* at(std::size_t offset) const { return bytes_.data() + offset; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
};

// Either header form, normalised to one shape. tableOffset is where the colour table starts, and
// tableEntrySize is 4 bytes, or 3 for core headers.
struct Header {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: rows stored top-down
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = CompressionRgb;
    std::uint32_t coloursUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t tableOffset = 0;
    std::size_t tableEntrySize = 4;
};

// Only these header sizes are read; any other is refused.
bool IsKnownHeaderSize(std::uint32_t size) {
    return size == CoreHeaderSize || size == InfoHeaderSize || size == 52 || size == 56 ||
           size == 64 || size == 108 || size == 124;
}

std::optional<Header> ReadHeader(const ByteReader& reader) {
    // The 14-byte file header and the 4-byte header-size field must both be present before either
    // is read.
    if (!reader.Has(0, FileHeaderSize + 4) || reader.at(0)[0] != 'B' || reader.at(0)[1] != 'M') {
        return std::nullopt;
    }
    Header header;
    header.headerSize = reader.u32(FileHeaderSize);
    // The whole header must lie in the file before any of its fields is read.
    if (!IsKnownHeaderSize(header.headerSize) || !reader.Has(FileHeaderSize, header.headerSize)) {
        return std::nullopt;
    }
    const std::size_t base = FileHeaderSize;
    if (header.headerSize == CoreHeaderSize) {
        // Core headers hold unsigned 16-bit sizes, so their rows are always bottom-up.
        header.width = reader.u16(base + 4);
        header.height = reader.u16(base + 6);
        header.planes = reader.u16(base + 8);
        header.bitsPerPixel = reader.u16(base + 10);
        header.tableEntrySize = 3;
        header.tableOffset = base + CoreHeaderSize;
        return header;
    }
    // Info headers hold signed 32-bit sizes; a negative height means the rows are stored top-down.
    header.width = reader.i32(base + 4);
    header.height = reader.i32(base + 8);
    header.planes = reader.u16(base + 12);
    header.bitsPerPixel = reader.u16(base + 14);
    header.compression = reader.u32(base + 16);
    header.coloursUsed = reader.u32(base + 32);
    header.tableOffset = base + header.headerSize;
    if (header.compression == CompressionBitfields) {
        // A plain info header is followed by the three masks; the longer
        // headers carry them inside.
        std::size_t masksAt = base + InfoHeaderSize;
        // Only here does the table move, past the 12 mask bytes.
        if (header.headerSize == InfoHeaderSize) {
            if (!reader.Has(masksAt, 12)) {
                return std::nullopt;
            }
            header.tableOffset += 12;
        }
        // Longer headers are at least 52 bytes, so the masks at header bytes 40 to 51 lie in the
        // part already checked.
        for (int channel = 0; channel < 3; ++channel) {
            header.masks[channel] = reader.u32(masksAt + 4 * std::size_t(channel));
        }
    }
    return header;
}

// Indexed and 24-bit pixels are accepted only uncompressed, and 16- and 32-bit pixels also with
// masks. Every other depth or compression is refused.
bool IsSupportedFormat(const Header& header) {
    switch (header.bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 24:
        return header.compression == CompressionRgb;
    case 16:
    case 32:
        return header.compression == CompressionRgb || header.compression == CompressionBitfields;
    default:
        return false;
    }
}

// Fixed masks for uncompressed 16- and 32-bit pixels: 5 bits per channel in 16 bits, one byte per
// channel in 32. Other depths keep zero masks.
void SetDefaultMasks(BmpPixels& pixels) {
    if (pixels.bitsPerPixel == 16) {
        pixels.redMask = 0x7C00;
        pixels.greenMask = 0x03E0;
        pixels.blueMask = 0x001F;
    } else if (pixels.bitsPerPixel == 32) {
        pixels.redMask = 0xFF0000;
        pixels.greenMask = 0x00FF00;
        pixels.blueMask = 0x0000FF;
    }
}

// Number of colour table entries the file stores (none above 8 bits).
std::size_t StoredTableEntries(const Header& header) {
    if (header.bitsPerPixel > 8) {
        return 0;
    }
    const std::size_t entries = std::size_t{1} << header.bitsPerPixel;
    // A coloursUsed of 0 means the full table, and a larger value is capped: at 8 bits, a
    // coloursUsed of 300 reads 256 entries.
    return header.coloursUsed == 0 ? entries : std::min<std::size_t>(header.coloursUsed, entries);
}

bool ReadColourTable(const ByteReader& reader, const Header& header, BmpPixels& pixels) {
    // The table always has full size, so any index a pixel can hold is valid. Entries the file
    // doesn't store stay 0, which is black.
    pixels.colourTable.assign(std::size_t{1} << header.bitsPerPixel, 0);
    const std::size_t stored = StoredTableEntries(header);
    // Fails if the stored entries run past the end of the file.
    if (!reader.Has(header.tableOffset, stored * header.tableEntrySize)) {
        return false;
    }
    for (std::size_t index = 0; index < stored; ++index) {
        const std::uint8_t* entry = reader.at(header.tableOffset + index * header.tableEntrySize);
        // Entries are stored blue, green, red (with a fourth byte in 4-byte entries, not read) and
        // packed here as 0x00RRGGBB.
        pixels.colourTable[index] =
            (std::uint32_t(entry[2]) << 16) | (std::uint32_t(entry[1]) << 8) | entry[0];
    }
    return true;
}

// Scales a channel value taken with mask to 0..255.
std::uint8_t Channel(std::uint32_t value, std::uint32_t mask) {
    // A zero mask has no bits to read, so the channel is 0.
    if (mask == 0) {
        return 0;
    }
    // Shifts down to the mask's lowest bit, then scales by the mask's full value with rounding.
    // For mask 0x7C00 the maximum is 31, and a channel of 16 gives (16 × 255 + 15) / 31 = 132. The
    // multiply is done in 64 bits so a wide mask cannot overflow.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    const std::uint32_t channel = (value & mask) >> shift;
    return std::uint8_t((std::uint64_t(channel) * 255 + maximum / 2) / maximum);
}

} // namespace

namespace {

// Where a file's pixels are: everything DecodeBmp learns from the headers,
// with the pixel rows still in the file.
struct StoredPixels {
    BmpPixels pixels; // without its rows
    std::size_t dataOffset = 0;
    // True when the file stores its last row first.
    bool bottomUp = true;

    const std::uint8_t* storedRow(const ByteReader& reader, std::int32_t y) const {
        // A bottom-up file stores the picture's bottom row first, so picture row y is stored row
        // height - 1 - y: in a 10-row file, y = 0 is stored row 9.
        const std::int32_t row = bottomUp ? pixels.height - 1 - y : y;
        return reader.at(dataOffset + std::size_t(row) * pixels.bytesPerRow);
    }
};

// Makes every check the decoders rely on, so the row reads that follow need no bounds checks.
std::optional<StoredPixels> LocatePixels(const ByteReader& reader) {
    const std::optional<Header> header = ReadHeader(reader);
    if (!header || header->planes != 1 || !IsSupportedFormat(*header)) {
        return std::nullopt;
    }
    // The size check uses the magnitude of a top-down height. The height is held in 64 bits, so
    // negating the lowest 32-bit value cannot overflow.
    const std::int64_t height = header->height < 0 ? -header->height : header->height;
    if (!Bitmap24::IsAcceptableSize(header->width, height)) {
        return std::nullopt;
    }
    StoredPixels stored;
    BmpPixels& pixels = stored.pixels;
    // Narrowing is exact because IsAcceptableSize has bounded both sides.
    pixels.width = std::int32_t(header->width);
    pixels.height = std::int32_t(height);
    pixels.bitsPerPixel = std::int32_t(header->bitsPerPixel);
    if (header->compression == CompressionBitfields) {
        pixels.redMask = header->masks[0];
        pixels.greenMask = header->masks[1];
        pixels.blueMask = header->masks[2];
        // Channels in no bit at all: every pixel would read as black, and a
        // window mask would match its key colour everywhere.
        if ((pixels.redMask | pixels.greenMask | pixels.blueMask) == 0) {
            return std::nullopt;
        }
    } else {
        // Uncompressed files get the fixed layouts, so ToBitmap24 has one path for 16 and 32 bits.
        SetDefaultMasks(pixels);
    }
    if (pixels.bitsPerPixel <= 8 && !ReadColourTable(reader, *header, pixels)) {
        return std::nullopt;
    }

    // Rows are padded to whole 32-bit words: 5 pixels at 4 bits are 20 bits, stored as 4 bytes,
    // and 5 pixels at 24 bits are 120 bits, stored as 16.
    pixels.bytesPerRow = ((std::size_t(pixels.width) * header->bitsPerPixel + 31) / 32) * 4;
    const std::size_t dataSize = pixels.bytesPerRow * std::size_t(pixels.height);
    // Writers disagree about the offset field; one that points into the
    // headers is taken to mean "right after the colour table".
    stored.dataOffset = reader.u32(10);
    const std::size_t headersEnd = FileHeaderSize + header->headerSize;
    if (stored.dataOffset < headersEnd) {
        stored.dataOffset =
            header->tableOffset + StoredTableEntries(*header) * header->tableEntrySize;
    }
    // The whole pixel area must lie in the file, so storedRow never reads past the end.
    if (!reader.Has(stored.dataOffset, dataSize)) {
        return std::nullopt;
    }
    // Only a positive height means bottom-up; a zero height was already refused by the size check.
    stored.bottomUp = header->height > 0;
    return stored;
}

} // namespace

std::optional<BmpPixels> DecodeBmp(std::span<const std::uint8_t> file) {
    const ByteReader reader(file);
    std::optional<StoredPixels> stored = LocatePixels(reader);
    if (!stored) {
        return std::nullopt;
    }
    BmpPixels& pixels = stored->pixels;
    // Rows are copied into top-first order whatever order the file uses, so BmpPixels::row(y) can
    // index directly.
    pixels.rows.resize(pixels.bytesPerRow * std::size_t(pixels.height));
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* from = stored->storedRow(reader, y);
        std::copy(from, from + pixels.bytesPerRow,
                  pixels.rows.begin() + std::ptrdiff_t(std::size_t(y) * pixels.bytesPerRow));
    }
    return std::move(pixels);
}

std::optional<Bitmap24> DecodeBmpImage(std::span<const std::uint8_t> file) {
    const ByteReader reader(file);
    const std::optional<StoredPixels> stored = LocatePixels(reader);
    if (!stored) {
        return std::nullopt;
    }
    // Other depths go through DecodeBmp, which parses the headers a second time.
    if (stored->pixels.bitsPerPixel != 24) {
        const std::optional<BmpPixels> pixels = DecodeBmp(file);
        return pixels ? std::optional<Bitmap24>(ToBitmap24(*pixels)) : std::nullopt;
    }
    // Stored rows already are blue, green, red: straight from the file into
    // the picture, without a copy of the rows in between.
    Bitmap24 image = Bitmap24::Unfilled(stored->pixels.width, stored->pixels.height);
    // Only the pixel bytes are copied. The file's row padding is not copied, and Unfilled has
    // already cleared the picture's own padding.
    const std::size_t rowBytes = std::size_t(image.width()) * 3;
    for (std::int32_t y = 0; y < image.height(); ++y) {
        std::memcpy(image.row(y), stored->storedRow(reader, y), rowBytes);
    }
    return image;
}

Bitmap24 ToBitmap24(const BmpPixels& pixels) {
    // Every pixel is written below.
    Bitmap24 image = Bitmap24::Unfilled(pixels.width, pixels.height);
    // A size outside the limits gives a null picture, which is returned as it is.
    if (image.isNull()) {
        return image;
    }
    if (pixels.bitsPerPixel == 24) {
        // Stored rows already are blue, green, red.
        for (std::int32_t y = 0; y < pixels.height; ++y) {
            std::memcpy(image.row(y), pixels.row(y), std::size_t(pixels.width) * 3);
        }
        return image;
    }
    for (std::int32_t y = 0; y < pixels.height; ++y) {
        const std::uint8_t* from = pixels.row(y);
        std::uint8_t* to = image.row(y);
        for (std::int32_t x = 0; x < pixels.width; ++x, to += 3) {
            std::uint32_t rgb = 0;
            switch (pixels.bitsPerPixel) {
            case 1:
                // 1-bit pixels are eight to a byte, leftmost in the high bit: x = 10 reads bit 5
                // of byte 1.
                rgb = pixels.colourTable[(from[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                // 4-bit pixels are two to a byte, with even x in the high nibble.
                rgb = pixels.colourTable[(from[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF];
                break;
            case 8:
                rgb = pixels.colourTable[from[x]];
                break;
            case 16:
            case 32: {
                // 16- and 32-bit values are little-endian, 2 or 4 bytes each. Each channel is then
                // taken out through its mask and scaled to 0..255.
                const std::size_t bytes = std::size_t(pixels.bitsPerPixel / 8);
                std::uint32_t value = 0;
                for (std::size_t byte = 0; byte < bytes; ++byte) {
                    value |= std::uint32_t(from[std::size_t(x) * bytes + byte]) << (8 * byte);
                }
                rgb = (std::uint32_t(Channel(value, pixels.redMask)) << 16) |
                      (std::uint32_t(Channel(value, pixels.greenMask)) << 8) |
                      Channel(value, pixels.blueMask);
                break;
            }
            default:
                // Any other depth leaves rgb at 0, which is black.
                break;
            }
            // Unpacks 0x00RRGGBB into the picture's blue, green, red byte order.
            to[0] = std::uint8_t(rgb);
            to[1] = std::uint8_t(rgb >> 8);
            to[2] = std::uint8_t(rgb >> 16);
        }
    }
    return image;
}

std::optional<BmpPixels> ReadBmpFile(const QString& path) {
    // Reads the whole file first; a failed read gives nothing.
    const std::optional<QByteArray> bytes = ReadImageFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeBmp(BytesOf(*bytes));
}

std::optional<Bitmap24> LoadBmpImage(const QString& path) {
    // Reads the whole file first, then decodes it through the path that copies 24-bit rows
    // directly.
    const std::optional<QByteArray> bytes = ReadImageFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodeBmpImage(BytesOf(*bytes));
}

} // namespace wgmouse
