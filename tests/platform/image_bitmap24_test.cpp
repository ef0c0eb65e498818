/*
 * Checks Bitmap24, a 24-bit picture stored as blue, green, red bytes with each row padded to four
 * bytes. The first tests cover size limits, fill and copy clipped to the picture, copies that
 * share pixel data until one of them is written, and equality by pixel content. The AtScale tests
 * cover pictures built with a scale: bounds and pixel() work in skin pixels, while storage holds
 * scale-times as many screen pixels. Numbered and NumberedAtScale give every pixel its own colour,
 * so any misplaced pixel shows. StoredPixel reads the storage bytes directly instead of going
 * through the scaled pixel() lookup.
 */
#include "platform/image/bitmap24.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace wgmouse {
namespace {

// The colour y * 16 + x + 1 differs for every pixel while width is at most 16, and it is never 0,
// so it cannot be mistaken for the black of a fresh picture. For example, pixel (2, 1) gets 19.
Bitmap24 Numbered(int width, int height) {
    Bitmap24 image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, ColourRef(y * 16 + x + 1));
        }
    }
    return image;
}

TEST(Bitmap24, rowsArePaddedToFourBytes) {
    // A row of 1 pixel is 3 bytes, rounded up to 4. A row of 4 pixels is 12 bytes, already a
    // multiple of 4. A row of 5 pixels is 15 bytes, rounded up to 16.
    EXPECT_EQ(Bitmap24(1, 1).bytesPerLine(), 4);
    EXPECT_EQ(Bitmap24(4, 1).bytesPerLine(), 12);
    EXPECT_EQ(Bitmap24(5, 1).bytesPerLine(), 16);
}

TEST(Bitmap24, storesBlueGreenRedBytes) {
    Bitmap24 image(1, 1);
    // MakeColour(0x11, 0x22, 0x33) reads back as 0x332211, and the bytes in storage run 0x33,
    // 0x22, 0x11.
    image.setPixel(0, 0, MakeColour(0x11, 0x22, 0x33));
    EXPECT_EQ(image.row(0)[0], 0x33);
    EXPECT_EQ(image.row(0)[1], 0x22);
    EXPECT_EQ(image.row(0)[2], 0x11);
    EXPECT_EQ(image.pixel(0, 0), 0x332211u);
}

TEST(Bitmap24, refusesSizesOutsideTheLimits) {
    EXPECT_TRUE(Bitmap24(0, 5).isNull());
    EXPECT_TRUE(Bitmap24(-3, 5).isNull());
    EXPECT_TRUE(Bitmap24(Bitmap24::MaximumSide + 1, 1).isNull());
    // Each side on its own is within the limit here, yet the picture is still refused, while
    // MaximumSide by 1 is accepted.
    EXPECT_TRUE(Bitmap24(Bitmap24::MaximumSide, Bitmap24::MaximumSide).isNull());
    EXPECT_FALSE(Bitmap24(Bitmap24::MaximumSide, 1).isNull());
}

TEST(Bitmap24, fillIsClippedToThePicture) {
    Bitmap24 image(4, 4);
    // Rects run {left, top, right, bottom} with right and bottom exclusive. On this 4x4 picture
    // the fill covers only columns and rows 2 to 3.
    image.fill(Rect{2, 2, 10, 10}, 0xABCDEF);
    EXPECT_EQ(image.pixel(1, 1), 0u);
    EXPECT_EQ(image.pixel(3, 3), 0xABCDEFu);
    EXPECT_EQ(image.pixel(2, 1), 0u);
}

TEST(Bitmap24, copyIsClippedAgainstSourceAndTarget) {
    const Bitmap24 source = Numbered(4, 4);
    struct Case {
        const char* description;
        Rect from;
        Point to;
        Point checkTarget;
        // A negative x means the target pixel must stay black.
        Point expectedSource; // x < 0: the target pixel stays black
    };
    // Clipping the source moves the destination with it. In the second row, columns -2 and -1 are
    // cut, so source (0, 0) lands at target (2, 0). With the target at (0, -3), source row 3 lands
    // on target row 0. At target (3, 0), only source column 0 fits.
    const Case cases[] = {
        {"inside both", Rect{1, 1, 3, 3}, Point{0, 0}, Point{1, 1}, Point{2, 2}},
        {"source starts left of the picture", Rect{-2, 0, 2, 1}, Point{0, 0}, Point{2, 0},
         Point{0, 0}},
        {"left of the clipped source stays untouched", Rect{-2, 0, 2, 1}, Point{0, 0}, Point{1, 0},
         Point{-1, 0}},
        {"target starts above the picture", Rect{0, 0, 4, 4}, Point{0, -3}, Point{0, 0},
         Point{0, 3}},
        {"target beyond the right edge", Rect{0, 0, 4, 4}, Point{3, 0}, Point{3, 2}, Point{0, 2}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        Bitmap24 target(4, 4);
        target.copyFrom(source, testCase.from, testCase.to);
        const ColourRef expected =
            testCase.expectedSource.x < 0
                ? 0u
                : source.pixel(testCase.expectedSource.x, testCase.expectedSource.y);
        EXPECT_EQ(target.pixel(testCase.checkTarget.x, testCase.checkTarget.y), expected);
    }
}

// After a write, exactly one side changes, whichever side was written, and both report isDetached.
TEST(Bitmap24, aCopySharesThePixelsUntilEitherIsWrittenTo) {
    // Each row writes to one side of a fresh copy through one writing call.
    struct Case {
        const char* description;
        std::function<void(Bitmap24&)> write;
    };
    const Case cases[] = {
        {"setPixel", [](Bitmap24& image) { image.setPixel(1, 1, 0xFFFFFF); }},
        {"fill",
         [](Bitmap24& image) {
             image.fill(Rect{0, 0, 2, 2}, 0xFFFFFF);
         }},
        {"copyFrom itself",
         [](Bitmap24& image) {
             // Copying a picture into itself is also a write and must detach it from its copy.
             image.copyFrom(image, Rect{0, 0, 2, 2}, {1, 1});
         }},
        {"bits", [](Bitmap24& image) { image.bits()[0] = 0xFF; }},
        {"row", [](Bitmap24& image) { image.row(1)[3] = 0xFF; }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        for (const bool writeToCopy : {true, false}) {
            Bitmap24 original = Numbered(3, 3);
            const Bitmap24 pristine = Numbered(3, 3);
            Bitmap24 copy = original;
            EXPECT_FALSE(original.isDetached());
            // std::as_const selects the reading form of bits(). The non-const form counts as a
            // write, as the "bits" case shows.
            EXPECT_EQ(std::as_const(copy).bits(), std::as_const(original).bits());

            Bitmap24& written = writeToCopy ? copy : original;
            const Bitmap24& other = writeToCopy ? original : copy;
            testCase.write(written);

            EXPECT_EQ(other, pristine);
            EXPECT_NE(written, pristine);
            EXPECT_TRUE(original.isDetached());
            EXPECT_TRUE(copy.isDetached());
        }
    }
}

TEST(Bitmap24, picturesCompareByTheirPixels) {
    EXPECT_EQ(Numbered(3, 2), Numbered(3, 2));
    EXPECT_NE(Numbered(3, 2), Numbered(2, 3));
    EXPECT_NE(Numbered(3, 2), Bitmap24(3, 2));
    // A zero width gives a null picture whatever the height, and null pictures compare equal.
    EXPECT_EQ(Bitmap24(), Bitmap24(0, 4));
    EXPECT_NE(Bitmap24(), Bitmap24(1, 1));
}

// The stored pixel at (x, y), whatever the picture's scale.
ColourRef StoredPixel(const Bitmap24& picture, int x, int y) {
    // Byte offset x * 3 within the stored row, in screen pixels, bypassing the scale.
    const std::uint8_t* at = picture.row(y) + std::size_t(x) * 3;
    return MakeColour(at[2], at[1], at[0]);
}

// A picture at scale whose every stored pixel has its own colour.
Bitmap24 NumberedAtScale(int width, int height, double scale) {
    Bitmap24 picture(width, height, scale);
    for (int y = 0; y < picture.pixelHeight(); ++y) {
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            std::uint8_t* at = picture.row(y) + std::size_t(x) * 3;
            // Blue carries x and green carries y, so every stored pixel differs. Red is fixed at
            // 0x80, so none of them is black.
            at[0] = std::uint8_t(x);
            at[1] = std::uint8_t(y);
            at[2] = 0x80;
        }
    }
    return picture;
}

TEST(Bitmap24AtScale, storesTheScreensPixelsAndMeasuresInSkinPixels) {
    const Bitmap24 doubled(5, 3, 2.0);
    EXPECT_EQ(doubled.bounds(), (Rect{0, 0, 5, 3}));
    EXPECT_EQ(doubled.pixelWidth(), 10);
    EXPECT_EQ(doubled.pixelHeight(), 6);
    // 5x3 at scale 2 stores 10x6 pixels. A row of 10 pixels is 30 bytes, padded to 32.
    EXPECT_EQ(doubled.bytesPerLine(), 32);

    const Bitmap24 oneAndAHalf(333, 7, 1.5);
    // 333 * 1.5 = 499.5 is stored as 500 pixels. Going back, 500 / 1.5 ≈ 333.3 gives 333 and 11 /
    // 1.5 ≈ 7.3 gives 7.
    EXPECT_EQ(oneAndAHalf.pixelWidth(), 500);
    // Taken back as a picture of that scale, the stored size gives the same
    // skin size.
    EXPECT_EQ(Bitmap24(500, 11).withScale(1.5).bounds(), (Rect{0, 0, 333, 7}));
    // A scale of zero yields a null picture.
    EXPECT_TRUE(Bitmap24(4, 4, 0.0).isNull());
}

TEST(Bitmap24AtScale, fillsOfNeighbouringAreasMeetWithoutGapOrOverlap) {
    for (const double scale : {1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        Bitmap24 picture(9, 1, scale);
        for (int x = 0; x < 9; ++x) {
            picture.fill(Rect{x, 0, x + 1, 1}, ColourRef(x + 1));
        }
        // Every stored pixel belongs to exactly one skin pixel, in order.
        ColourRef previous = 0;
        // The colour may only stay the same or rise by one from one stored pixel to the next.
        // Ending at 9 proves that no skin pixel's columns are skipped or overwritten by a
        // neighbour's.
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            const ColourRef colour = StoredPixel(picture, x, 0);
            EXPECT_TRUE(colour == previous || colour == previous + 1) << x;
            previous = colour;
        }
        EXPECT_EQ(previous, 9u);
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(picture.pixel(x, 0), ColourRef(x + 1));
        }
    }
}

TEST(Bitmap24AtScale, copiesKeepEveryScreenPixelOfTheSource) {
    const Bitmap24 source = NumberedAtScale(6, 4, 2.0);
    Bitmap24 target(6, 4, 2.0);
    // At scale 2, skin Rect{1, 1, 4, 3} is stored (2, 2) to (8, 6), which is 6 by 4 screen pixels,
    // and skin point (2, 2) is stored (4, 4). This matches the loop bounds below.
    target.copyFrom(source, Rect{1, 1, 4, 3}, Point{2, 2});
    // Skin pixels (1, 1)-(4, 3) are stored pixels (2, 2)-(8, 6), placed at (4, 4).
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(StoredPixel(target, 4 + x, 4 + y), StoredPixel(source, 2 + x, 2 + y));
        }
    }
    // Stored (3, 4) lies just left of the destination and stays black.
    EXPECT_EQ(StoredPixel(target, 3, 4), 0u);
    // Clipped against the target as at scale 1: only skin column 5 fits.
    Bitmap24 edge(6, 4, 2.0);
    // Skin column 5 of a 6-wide target is stored columns 10 and 11. They receive source stored
    // columns 0 and 1.
    edge.copyFrom(source, Rect{0, 0, 3, 1}, Point{5, 0});
    EXPECT_EQ(StoredPixel(edge, 10, 0), StoredPixel(source, 0, 0));
    EXPECT_EQ(StoredPixel(edge, 11, 1), StoredPixel(source, 1, 1));
}

TEST(Bitmap24AtScale, aSourceOfAnotherScaleIsNotCopied) {
    Bitmap24 target(4, 4, 2.0);
    // Numbered builds a scale-1 picture, so the copy is refused and the target stays blank.
    target.copyFrom(Numbered(4, 4), Rect{0, 0, 4, 4}, Point{0, 0});
    EXPECT_EQ(target, Bitmap24(4, 4, 2.0));
}

TEST(Bitmap24AtScale, keyedCopiesLeaveTheKeyColourOut) {
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        Bitmap24 thumb(3, 1, scale);
        thumb.fill(Rect{0, 0, 3, 1}, 0xFF00FF);
        thumb.fill(Rect{1, 0, 2, 1}, 0x00FF00);
        Bitmap24 target(5, 1, scale);
        target.fill(target.bounds(), 0x123456);
        // Placed at x = 1, the thumb's magenta ends land on target columns 1 and 3, which keep the
        // background. Only its green middle reaches column 2.
        target.copyKeyed(thumb, thumb.bounds(), Point{1, 0}, 0xFF00FF);
        EXPECT_EQ(target.pixel(1, 0), 0x123456u);
        EXPECT_EQ(target.pixel(2, 0), 0x00FF00u);
        EXPECT_EQ(target.pixel(3, 0), 0x123456u);
    }
}

TEST(Bitmap24AtScale, aSkinPixelIsReadInItsMiddleAndWrittenWhole) {
    Bitmap24 picture = NumberedAtScale(2, 2, 2.0);
    // Skin (1, 0) covers stored columns 2 to 3 and rows 0 to 1, and the read takes stored (3, 1).
    EXPECT_EQ(picture.pixel(1, 0), StoredPixel(picture, 3, 1));
    picture.setPixel(0, 1, 0xABCDEF);
    for (const Point stored : {Point{0, 2}, Point{1, 2}, Point{0, 3}, Point{1, 3}}) {
        EXPECT_EQ(StoredPixel(picture, stored.x, stored.y), 0xABCDEFu);
    }
    // Stored (2, 2) belongs to skin (1, 1), so setPixel(0, 1) must not touch it.
    EXPECT_NE(StoredPixel(picture, 2, 2), 0xABCDEFu);
}

} // namespace
} // namespace wgmouse
