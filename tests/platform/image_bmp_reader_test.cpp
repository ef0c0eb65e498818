/*
 * Checks the BMP decoder. DecodeBmp parses file bytes into BmpPixels, which hold the bit depth,
 * the raw rows kept top first and a colour table. ToBitmap24 turns those into a Bitmap24, and
 * DecodeBmpImage and LoadBmpImage do both steps from bytes or from a file path. Test files come
 * from the helper EncodeBmp, which takes a BmpLayout and a function giving each pixel's raw stored
 * value. This lets one 3x2 reference picture be written at every depth, header form and row order,
 * and each version must decode to the same colours. Damaged files are made by overwriting header
 * fields at their standard byte offsets with Put32, and every one must be refused.
 */
#include "image_bmp_writer.h"
#include "platform/image/bmp_reader.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::BmpLayout;
using testing::EncodeBmp;

// A 3x2 picture: top row red, green, blue; bottom row white, black, grey.
// Colours as the drawing code sees them (0x00BBGGRR).
constexpr ColourRef Expected[2][3] = {{0x0000FF, 0x00FF00, 0xFF0000},
                                      {0xFFFFFF, 0x000000, 0x808080}};
// The same picture as the raw 0xRRGGBB values handed to EncodeBmp. Red and blue swap places
// compared with Expected, so red is 0xFF0000 here but 0x0000FF there.
constexpr std::uint32_t ExpectedRgb[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF},
                                             {0xFFFFFF, 0x000000, 0x808080}};

// Palette lists ExpectedRgb row by row, so index y * 3 + x picks the expected colour. For example,
// (1, 1) gives index 4, which is black.
std::uint32_t PaletteIndex(int x, int y) {
    return std::uint32_t(y * 3 + x);
}
const std::vector<std::uint32_t> Palette = {0xFF0000, 0x00FF00, 0x0000FF,
                                            0xFFFFFF, 0x000000, 0x808080};

struct LayoutCase {
    const char* description;
    BmpLayout layout;
    std::function<std::uint32_t(int, int)> rawPixel;
    // Raw pixel value at (x, y), in the layout's encoding.
    bool exact; // false where the depth cannot hold 0x80 grey exactly
};

std::vector<LayoutCase> LayoutCases() {
    auto layoutOf = [](std::uint16_t bits, bool topDown) {
        BmpLayout layout;
        layout.width = 3;
        layout.height = 2;
        layout.bitsPerPixel = bits;
        layout.topDown = topDown;
        return layout;
    };
    std::vector<LayoutCase> cases;
    // Every layout is written both bottom-up and top-down, and both must decode alike.
    for (bool topDown : {false, true}) {
        BmpLayout indexed4 = layoutOf(4, topDown);
        indexed4.palette = Palette;
        cases.push_back({"4 bits indexed", indexed4, PaletteIndex, true});
        BmpLayout indexed8 = layoutOf(8, topDown);
        indexed8.palette = Palette;
        cases.push_back({"8 bits indexed", indexed8, PaletteIndex, true});
        cases.push_back({"24 bits", layoutOf(24, topDown),
                         [](int x, int y) { return ExpectedRgb[y][x]; }, true});
        cases.push_back({"32 bits BI_RGB with a filled reserved byte", layoutOf(32, topDown),
                         [](int x, int y) { return ExpectedRgb[y][x] | 0xFF000000; }, true});
        BmpLayout bitfields32 = layoutOf(32, topDown);
        bitfields32.compression = 3;
        // With red in the low byte, the raw value has red and blue swapped, which the lambda below
        // builds.
        bitfields32.masks[0] = 0x000000FF; // red in the low byte
        bitfields32.masks[1] = 0x0000FF00;
        bitfields32.masks[2] = 0x00FF0000;
        cases.push_back({"32 bits BI_BITFIELDS", bitfields32,
                         [](int x, int y) {
                             const std::uint32_t rgb = ExpectedRgb[y][x];
                             return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
                         },
                         true});
        cases.push_back({"16 bits 5-5-5", layoutOf(16, topDown),
                         [](int x, int y) {
                             const std::uint32_t rgb = ExpectedRgb[y][x];
                             // Keeps the top 5 bits of each channel: red bits 19 to 23 go to bits
                             // 10 to 14. Grey 0x808080 becomes 0x10 per channel, which is 0x4210.
                             return (((rgb >> 19) & 0x1F) << 10) | (((rgb >> 11) & 0x1F) << 5) |
                                    ((rgb >> 3) & 0x1F);
                         },
                         false});
        BmpLayout bitfields16 = layoutOf(16, topDown);
        bitfields16.compression = 3;
        bitfields16.masks[0] = 0xF800;
        bitfields16.masks[1] = 0x07E0;
        bitfields16.masks[2] = 0x001F;
        cases.push_back({"16 bits 5-6-5 BI_BITFIELDS", bitfields16,
                         [](int x, int y) {
                             const std::uint32_t rgb = ExpectedRgb[y][x];
                             // Green keeps 6 bits (shift 10, mask 0x3F) in the 5-6-5 split.
                             return (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) |
                                    ((rgb >> 3) & 0x1F);
                         },
                         false});
    }
    BmpLayout core = layoutOf(8, false);
    core.coreHeader = true;
    core.palette = Palette; // the old header always stores the full table
    // Padded with zeros to 256 entries.
    core.palette.resize(256, 0);
    // Added once, bottom-up only.
    cases.push_back({"8 bits with the old 12-byte header", core, PaletteIndex, true});
    return cases;
}

TEST(BmpReader, decodesEveryDepthAndRowOrderToTheSameColours) {
    for (const LayoutCase& testCase : LayoutCases()) {
        SCOPED_TRACE(std::string(testCase.description) +
                     (testCase.layout.topDown ? ", top-down" : ""));
        // The same file is decoded twice below, once in two steps and once straight to a picture.
        const std::vector<std::uint8_t> file = EncodeBmp(testCase.layout, testCase.rawPixel);
        const std::optional<BmpPixels> pixels = DecodeBmp(file);
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(pixels->bitsPerPixel, testCase.layout.bitsPerPixel);
        const Bitmap24 image = ToBitmap24(*pixels);
        ASSERT_EQ(image.width(), 3);
        ASSERT_EQ(image.height(), 2);
        // Built on a cleared picture: the comparisons below take in the
        // padding at the rows' ends too.
        Bitmap24 cleared(3, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const ColourRef got = image.pixel(x, y);
                cleared.setPixel(x, y, got);
                // Only the grey pixel may come out inexact, because its 0x80 channels lose low
                // bits at 16 bits per pixel.
                if (testCase.exact || Expected[y][x] != 0x808080) {
                    EXPECT_EQ(got, Expected[y][x]) << "at " << x << "," << y;
                } else {
                    // The grey must land within 8 of 0x80 in its red channel.
                    EXPECT_NEAR(RedOf(got), 0x80, 8) << "at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(image, cleared);
        EXPECT_EQ(DecodeBmpImage(file), std::optional<Bitmap24>(cleared))
            << "straight from the file, the same picture";
    }
}

TEST(BmpReader, monochromePictureUsesItsTwoColours) {
    BmpLayout layout;
    layout.width = 10; // spans two bytes of a row
    layout.height = 1;
    layout.bitsPerPixel = 1;
    layout.palette = {0x000000, 0xFFFFFF};
    const auto pixels = DecodeBmp(EncodeBmp(layout, [](int x, int) { return x == 9 ? 1u : 0u; }));
    ASSERT_TRUE(pixels.has_value());
    const Bitmap24 image = ToBitmap24(*pixels);
    EXPECT_EQ(image.pixel(8, 0), 0x000000u);
    EXPECT_EQ(image.pixel(9, 0), 0xFFFFFFu);
}

TEST(BmpReader, keepsRawRowsTopFirstAndPadsTheColourTable) {
    BmpLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.bitsPerPixel = 8;
    layout.palette = {0x112233, 0x445566};
    // Row y holds palette index y, so row(0) starting with 0 shows that rows come out top first.
    const auto pixels = DecodeBmp(EncodeBmp(layout, [](int, int y) { return std::uint32_t(y); }));
    ASSERT_TRUE(pixels.has_value());
    // 2 pixels at 8 bits is 2 bytes, padded to a 4-byte row.
    EXPECT_EQ(pixels->bytesPerRow, 4u);
    EXPECT_EQ(pixels->row(0)[0], 0);
    EXPECT_EQ(pixels->row(1)[0], 1);
    ASSERT_EQ(pixels->colourTable.size(), 256u);
    EXPECT_EQ(pixels->colourTable[1], 0x445566u);
    // Only 2 entries are stored. The table is filled out to 256 with zeros.
    EXPECT_EQ(pixels->colourTable[2], 0u);
}

TEST(BmpReader, pixelIndexBeyondTheStoredPaletteIsBlack) {
    BmpLayout layout;
    layout.bitsPerPixel = 8;
    layout.palette = {0xFFFFFF};
    // Index 200 points past the single stored entry and must read as black rather than fail.
    const auto pixels = DecodeBmp(EncodeBmp(layout, [](int, int) { return 200u; }));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(ToBitmap24(*pixels).pixel(0, 0), 0u);
}

// The undamaged file each malformed-file case starts from.
std::vector<std::uint8_t> ValidPicture() {
    BmpLayout layout;
    layout.width = 4;
    layout.height = 4;
    return EncodeBmp(layout, [](int, int) { return 0x123456u; });
}

// Writes value little-endian at offset, as BMP header fields are stored.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte) {
        bytes[offset + std::size_t(byte)] = std::uint8_t(value >> (8 * byte));
    }
}

TEST(BmpReader, refusesMalformedFiles) {
    struct Damage {
        const char* description;
        std::function<void(std::vector<std::uint8_t>&)> apply;
    };
    // The offsets are the standard BMP header fields: 10 is the pixel data offset, 14 the header
    // size, 18 the width, 22 the height, 26 the planes, 28 the bits per pixel and 30 the
    // compression. 0xFFFFFFFC is a width of -4. 0x80000000 is the one height that cannot be
    // negated to a positive int32. Compression 1 is run-length coding.
    const std::vector<Damage> damages = {
        {"empty file", [](auto& bytes) { bytes.clear(); }},
        {"wrong magic", [](auto& bytes) { bytes[0] = 'X'; }},
        {"cut inside the header", [](auto& bytes) { bytes.resize(30); }},
        {"pixel data one byte short", [](auto& bytes) { bytes.pop_back(); }},
        {"unknown header size", [](auto& bytes) { Put32(bytes, 14, 41); }},
        {"header size larger than the file", [](auto& bytes) { Put32(bytes, 14, 124); }},
        {"zero width", [](auto& bytes) { Put32(bytes, 18, 0); }},
        {"negative width", [](auto& bytes) { Put32(bytes, 18, 0xFFFFFFFC); }},
        {"zero height", [](auto& bytes) { Put32(bytes, 22, 0); }},
        {"most negative height", [](auto& bytes) { Put32(bytes, 22, 0x80000000); }},
        {"width whose row size overflows", [](auto& bytes) { Put32(bytes, 18, 0x7FFFFFFF); }},
        {"absurd dimensions",
         [](auto& bytes) {
             Put32(bytes, 18, 30000);
             Put32(bytes, 22, 30000);
         }},
        {"two bits per pixel", [](auto& bytes) { bytes[28] = 2; }},
        {"run-length compression", [](auto& bytes) { Put32(bytes, 30, 1); }},
        {"two planes", [](auto& bytes) { bytes[26] = 2; }},
        {"pixel offset past the end", [](auto& bytes) { Put32(bytes, 10, 0xFFFFFFF0); }},
    };
    // The undamaged file must decode, so each refusal below comes from its own damage.
    ASSERT_TRUE(DecodeBmp(ValidPicture()).has_value());
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.description);
        std::vector<std::uint8_t> bytes = ValidPicture();
        damage.apply(bytes);
        EXPECT_FALSE(DecodeBmp(bytes).has_value());
        // The direct path must refuse the same files.
        EXPECT_FALSE(DecodeBmpImage(bytes).has_value());
    }
}

TEST(BmpReader, refusesAPaletteThatRunsPastTheEnd) {
    BmpLayout layout;
    layout.bitsPerPixel = 8;
    layout.palette = {0xFFFFFF, 0x000000};
    std::vector<std::uint8_t> bytes = EncodeBmp(layout, [](int, int) { return 0u; });
    // Offset 46 is the number of colours used.
    Put32(bytes, 46, 200); // claims 200 entries
    Put32(bytes, 10, 0);   // and lets the reader place the pixels after them
    EXPECT_FALSE(DecodeBmp(bytes).has_value());
}

TEST(BmpReader, bitfieldsWithTheShortHeaderNeedTheirMasks) {
    BmpLayout layout;
    layout.bitsPerPixel = 16;
    layout.compression = 3;
    std::vector<std::uint8_t> bytes = EncodeBmp(layout, [](int, int) { return 0u; });
    // 14 bytes of file header plus 40 bytes of info header leave room for just 4 bytes, the first
    // of the three 4-byte masks.
    bytes.resize(14 + 40 + 4); // masks cut off
    EXPECT_FALSE(DecodeBmp(bytes).has_value());
}

TEST(BmpReader, refusesBitfieldsWhoseChannelsHaveNoBits) {
    for (const int depth : {16, 32}) {
        BmpLayout layout;
        layout.bitsPerPixel = depth;
        layout.compression = 3; // masks left all zero
        // Masks with no bits must be refused at both depths that take bitfields.
        EXPECT_FALSE(DecodeBmp(EncodeBmp(layout, [](int, int) { return 0xFFu; })).has_value())
            << depth << " bits";
    }
}

TEST(BmpReader, readsFilesAndTreatsMissingOnesAsNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("picture.bmp");
    ASSERT_TRUE(
        testing::WriteBmp24(path, 2, 1, [](int x, int) { return x == 0 ? 0x0000FFu : 0xFF0000u; }));
    const std::optional<Bitmap24> image = LoadBmpImage(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(image->pixel(1, 0), 0xFF0000u);
    EXPECT_FALSE(LoadBmpImage(folder.filePath("missing.bmp")).has_value());
    // A path that names a folder is treated like a missing file.
    EXPECT_FALSE(LoadBmpImage(folder.path()).has_value()); // a folder is no picture
}

} // namespace
} // namespace wgmouse
