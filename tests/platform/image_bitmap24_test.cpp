#include "platform/image/bitmap24.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace wgmouse {
namespace {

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
    EXPECT_EQ(Bitmap24(1, 1).bytesPerLine(), 4);
    EXPECT_EQ(Bitmap24(4, 1).bytesPerLine(), 12);
    EXPECT_EQ(Bitmap24(5, 1).bytesPerLine(), 16);
}

TEST(Bitmap24, storesBlueGreenRedBytes) {
    Bitmap24 image(1, 1);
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
    EXPECT_TRUE(Bitmap24(Bitmap24::MaximumSide, Bitmap24::MaximumSide).isNull());
    EXPECT_FALSE(Bitmap24(Bitmap24::MaximumSide, 1).isNull());
}

TEST(Bitmap24, fillIsClippedToThePicture) {
    Bitmap24 image(4, 4);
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
        Point expectedSource; // x < 0: the target pixel stays black
    };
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
    EXPECT_EQ(Bitmap24(), Bitmap24(0, 4));
    EXPECT_NE(Bitmap24(), Bitmap24(1, 1));
}

} // namespace
} // namespace wgmouse
