/*
 * Checks how a colour-keyed mask bitmap becomes a window region. Test pictures are encoded with
 * EncodeBmp and decoded with DecodeBmp. RegionFromPixels then turns each row's runs of pixels that
 * differ from the key colour into rectangles. The depth cases pass one 3x2 picture through each
 * supported pixel format, and every one must give the same region. The fixture tests build a whole
 * skin from a folder whose description names a mask, then check the mask that ApplyWindowShape
 * sets on the owner widget, including the cases where the window stays rectangular.
 */
#include "platform/image/bmp_reader.h"
#include "skin/window_shape.h"
#include "skin_fixture.h"

#include <QApplication>

namespace wgmouse {
namespace {

using testing::BmpLayout;
using testing::EncodeBmp;

// White reads the same in 0x00BBGGRR and in 0x00RRGGBB, so only the matchesTheKeyColourExactly
// test shows which order the key is compared in.
constexpr ColourRef White = 0xFFFFFF;

// The 3x2 mask: top row white, black, white; bottom row black.
bool IsWhite(int x, int y) {
    // Only (0,0) and (2,0) are white. The pixels kept are therefore (1,0) and the whole of row 1,
    // which gives the two rectangles expected by the first region test.
    return y == 0 && x != 1;
}

// One encoding of the same mask: the layout to encode with, plus the raw values EncodeBmp writes
// for a white pixel and for a black one in that format.
struct DepthCase {
    const char* description;
    BmpLayout layout;
    // A palette index at 8 bits, packed channel bits at 16, and channel bytes at 24 and 32.
    std::uint32_t white;
    std::uint32_t black;
};

std::vector<DepthCase> DepthCases() {
    // Every case shares the 3x2 size that IsWhite describes and differs only in its depth and the
    // fields set after it.
    auto layoutOf = [](std::uint16_t bits) {
        BmpLayout layout;
        layout.width = 3;
        layout.height = 2;
        layout.bitsPerPixel = bits;
        return layout;
    };
    BmpLayout indexed = layoutOf(8);
    // Index 0 is black and index 1 is white, which is why the 8-bit case writes 1 and 0 as its raw
    // values.
    indexed.palette = {0x000000, 0xFFFFFF};
    BmpLayout rgb565 = layoutOf(16);
    // Compression 3 with these three masks gives a 5-6-5 split, so the raw value 0xFFFF sets every
    // bit of every channel.
    rgb565.compression = 3;
    rgb565.masks[0] = 0xF800;
    rgb565.masks[1] = 0x07E0;
    rgb565.masks[2] = 0x001F;
    return {
        {"8 bits through the colour table", indexed, 1, 0},
        {"16 bits 5-6-5", rgb565, 0xFFFF, 0},
        {"16 bits 5-5-5", layoutOf(16), 0x7FFF, 0},
        {"24 bits", layoutOf(24), 0xFFFFFF, 0},
        {"32 bits", layoutOf(32), 0x00FFFFFF, 0},
        {"32 bits with a filled reserved byte", layoutOf(32), 0xFFFFFFFF, 0xFF000000},
    };
}

// Rectangles are {left, top, right, bottom} with right and bottom exclusive: {1, 0, 2, 1} is the
// single black pixel of row 0, and {0, 1, 3, 2} is all of row 1.
TEST(RegionFromBitmap, collectsRunsOfOpaquePixelsPerRow) {
    for (const DepthCase& testCase : DepthCases()) {
        // All cases share the same assertions, so the trace is what tells a failure's depth.
        SCOPED_TRACE(testCase.description);
        const auto pixels = DecodeBmp(EncodeBmp(testCase.layout, [&](int x, int y) {
            return IsWhite(x, y) ? testCase.white : testCase.black;
        }));
        ASSERT_TRUE(pixels.has_value());
        const std::optional<WindowRegion> region = RegionFromPixels(*pixels, White);
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(region->bounds, (Rect{0, 0, 3, 2}));
        EXPECT_EQ(region->rectangles, (std::vector<Rect>{{1, 0, 2, 1}, {0, 1, 3, 2}}));
    }
}

// Pixels 0 and 1 are white and 2 to 4 are black. The run still open when the row ends is closed at
// x = 5, the width, which gives {2, 0, 5, 1}.
TEST(RegionFromBitmap, runReachingTheRightEdgeEndsAtTheWidth) {
    BmpLayout layout;
    layout.width = 5;
    layout.height = 1;
    const auto pixels =
        DecodeBmp(EncodeBmp(layout, [](int x, int) { return x < 2 ? 0xFFFFFFu : 0u; }));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_EQ(RegionFromPixels(*pixels, White)->rectangles, (std::vector<Rect>{{2, 0, 5, 1}}));
}

// The pixel at x = 0 differs from white by one in a single channel and is still kept; only the
// exact key colour is cut.
TEST(RegionFromBitmap, matchesTheKeyColourExactly) {
    BmpLayout layout;
    layout.width = 2;
    layout.height = 1;
    // 254, 255, 255 (blue, green, red as stored) is not white.
    const auto pixels =
        DecodeBmp(EncodeBmp(layout, [](int x, int) { return x == 0 ? 0xFFFFFEu : 0xFFFFFFu; }));
    ASSERT_TRUE(pixels.has_value());
    // Against white, the near-white pixel at x = 0 is the only one kept.
    EXPECT_EQ(RegionFromPixels(*pixels, White)->rectangles, (std::vector<Rect>{{0, 0, 1, 1}}));
    // Other key colours are compared with red and blue in their places.
    EXPECT_EQ(RegionFromPixels(*pixels, 0xFEFFFF)->rectangles, (std::vector<Rect>{{1, 0, 2, 1}}));
}

// Every pixel equals the key, yet the result still has a value. An empty list of rectangles
// therefore means success, and only a missing value means failure.
TEST(RegionFromBitmap, allKeyColourGivesAnEmptyRegion) {
    BmpLayout layout;
    layout.width = 4;
    layout.height = 3;
    const auto pixels = DecodeBmp(EncodeBmp(layout, [](int, int) { return 0xFFFFFFu; }));
    const std::optional<WindowRegion> region = RegionFromPixels(*pixels, White);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(region->rectangles.empty());
}

// A 4-bit picture decodes without trouble, but RegionFromPixels still gives no value for that
// depth. RegionFromBitmap likewise gives none for a path that does not exist or is empty.
TEST(RegionFromBitmap, refusesOtherDepthsAndMissingFiles) {
    BmpLayout layout;
    layout.bitsPerPixel = 4;
    layout.palette = {0, 0xFFFFFF};
    const auto pixels = DecodeBmp(EncodeBmp(layout, [](int, int) { return 0u; }));
    ASSERT_TRUE(pixels.has_value());
    EXPECT_FALSE(RegionFromPixels(*pixels, White).has_value());
    EXPECT_FALSE(RegionFromBitmap("/nonexistent/mask.bmp", White).has_value());
    EXPECT_FALSE(RegionFromBitmap("", White).has_value());
}

TEST(RegionFromBitmap, manyRunsAreAllKept) {
    BmpLayout layout;
    layout.width = 301;
    layout.height = 2;
    // Alternate pixels: 150 runs per row, far more than one per row.
    const auto pixels =
        DecodeBmp(EncodeBmp(layout, [](int x, int) { return x % 2 == 0 ? 0xFFFFFFu : 0u; }));
    const std::optional<WindowRegion> region = RegionFromPixels(*pixels, White);
    // Two rows of 150 one-pixel black runs make 300 rectangles. The last is x = 299 on row 1,
    // because x = 300 is even and therefore white.
    ASSERT_EQ(region->rectangles.size(), 300u);
    EXPECT_EQ(region->rectangles.back(), (Rect{299, 1, 300, 2}));
}

// Each test writes 3x2 state pictures and a description with a [SCREEN] section, then creates the
// skin whose owner widget the tests inspect.
class ApplyWindowShapeTest : public ::testing::Test {
protected:
    // The mask line goes into the description as given, so a test can write an empty value or a
    // file name. The returned skin is null when creation fails.
    std::unique_ptr<TSkin> CreateWithMask(const QByteArray& maskLine) {
        folder_.WriteStatePictures(3, 2);
        folder_.WriteText("skin_test.ini", "[SCREEN]\nNormal=normal.bmp\n" + maskLine + "\n");
        return folder_.Create();
    }
    testing::SkinFolder folder_;
};

// In QRegion(x, y, width, height) form, the expected mask is the black pixel of row 0 plus all of
// row 1: the same shape as the rectangles in the region tests.
TEST_F(ApplyWindowShapeTest, cutsTheOwnerToTheMask) {
    folder_.WritePicture("mask.bmp", 3, 2, [](int x, int y) { return IsWhite(x, y) ? White : 0u; });
    const auto skin = CreateWithMask("Mask=mask.bmp");
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->ApplyWindowShape(White));
    EXPECT_EQ(folder_.owner.mask(), QRegion(1, 0, 1, 1) + QRegion(0, 1, 3, 1));
}

TEST_F(ApplyWindowShapeTest, anEmptyMaskValueLeavesTheWindowRectangular) {
    // The owner starts with a one-pixel mask, so an empty mask afterwards shows that
    // ApplyWindowShape cleared it rather than leaving it as it was.
    folder_.owner.setMask(QRegion(0, 0, 1, 1));
    const auto skin = CreateWithMask("Mask=");
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->ApplyWindowShape(White));
    EXPECT_TRUE(folder_.owner.mask().isEmpty());
}

TEST_F(ApplyWindowShapeTest, aBitfieldsMaskWithoutChannelBitsLeavesTheWindowRectangular) {
    // Every pixel of such a mask would read as black, the key colour here:
    // the whole window would be cut away.
    testing::BmpLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.bitsPerPixel = 32;
    layout.compression = 3;
    // Compression 3 with no channel masks set, and every pixel written as 0.
    const std::vector<std::uint8_t> bytes = testing::EncodeBmp(layout, [](int, int) { return 0u; });
    folder_.WriteText("mask.bmp", QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<qsizetype>(bytes.size())));
    folder_.owner.setMask(QRegion(0, 0, 1, 1));
    const auto skin = CreateWithMask("Mask=mask.bmp");
    ASSERT_NE(skin, nullptr);
    // The key is black, and only the outcome on the owner is checked, not the return value.
    skin->ApplyWindowShape(0x000000);
    EXPECT_TRUE(folder_.owner.mask().isEmpty());
}

// With a white key, every pixel of an all-white mask is cut. The mask is not empty, and an empty
// mask is what leaves the window rectangular in the test above, yet it shares nothing with the
// owner's rectangle.
TEST_F(ApplyWindowShapeTest, anAllWhiteMaskLeavesNothingVisible) {
    folder_.WriteFlat("mask.bmp", 3, 2, White);
    const auto skin = CreateWithMask("Mask=mask.bmp");
    ASSERT_NE(skin, nullptr);
    // The owner takes the mask's 3x2 size so that its rect() covers exactly the area the mask was
    // built for.
    folder_.owner.resize(3, 2);
    EXPECT_TRUE(skin->ApplyWindowShape(White));
    EXPECT_FALSE(folder_.owner.mask().isEmpty());
    EXPECT_TRUE(folder_.owner.mask().intersected(folder_.owner.rect()).isEmpty());
}

} // namespace
} // namespace wgmouse
