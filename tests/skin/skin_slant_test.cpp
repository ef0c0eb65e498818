/*
 * Checks the slant geometry of skin controls: where each row or column of a slanted rectangle
 * starts, that hit testing follows those rows, and that copying a slanted part takes exactly the
 * pixels hit testing accepts without leaving either picture. It also covers hit testing of empty
 * areas and of caption areas that reach toward their aligned edge.
 */
#include "skin/hit_test.h"
#include "skin/slant_shape.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Every pixel a different colour, so a copy shows where each pixel came from.
Bitmap24 Pattern(int width, int height) {
    // The 0x010000 keeps every colour non-zero, and x and y give each pixel its own value while
    // width and height stay under 256, e.g. (3, 2) becomes 0x010203.
    Bitmap24 picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, ColourRef(0x010000 + y * 256 + x));
        }
    }
    return picture;
}

// The shift falls from dx on the top row to about 0 on the bottom one; the checked values fit dx
// times (30 - y) / 20, rounded: row 19 gives 5.5, rounded to 6, so its row starts at 16.
TEST(SlantShape, horizontalSlantShiftsTheTopRowByDx) {
    // dx = 10 over a 20-pixel-high rectangle starting at x = 10.
    const Rect rect{10, 10, 30, 30};
    EXPECT_EQ(SlantRowStart(rect, 10, 10), 20) << "top row";
    EXPECT_EQ(SlantRowStart(rect, 10, 19), 16);
    EXPECT_EQ(SlantRowStart(rect, 10, 29), 11) << "bottom row, rounded";
    EXPECT_EQ(SlantRowStart(rect, -10, 10), 0) << "a negative slant leans the other way";
    EXPECT_EQ(SlantRowStart(rect, 0, 10), 10);
    EXPECT_EQ(SlantColumnStart(rect, 10, 10), 20) << "left column of a vertical slant";
    EXPECT_EQ(SlantColumnStart(rect, 10, 29), 11);
}

// Each row keeps the rectangle's 20-pixel width, moved right by its shift: row 10 spans 20 to 39,
// row 29 starts at 11.
TEST(SlantShape, hitTestOfASlantedControlFollowsItsRows) {
    TSkinButton tab("Tab", Rect{10, 10, 30, 30}, 0);
    tab.Slant = SlantOffset{10, 0};
    EXPECT_FALSE(HitTest(tab, tab.Main, Point{19, 10}));
    EXPECT_TRUE(HitTest(tab, tab.Main, Point{20, 10})) << "top row starts 10 further right";
    EXPECT_TRUE(HitTest(tab, tab.Main, Point{39, 10}));
    EXPECT_FALSE(HitTest(tab, tab.Main, Point{40, 10}));
    EXPECT_FALSE(HitTest(tab, tab.Main, Point{10, 29}));
    EXPECT_TRUE(HitTest(tab, tab.Main, Point{11, 29}));
    EXPECT_FALSE(HitTest(tab, tab.Main, Point{20, 9})) << "above the rectangle";
    EXPECT_FALSE(HitTest(tab, tab.Main, Point{20, 30})) << "below it";
}

// Drawing and hit testing must agree for every slant: a pixel is copied
// exactly when it is hit.
TEST(SlantShape, copiesExactlyThePixelsTheHitTestAccepts) {
    const Bitmap24 source = Pattern(80, 80);
    const Rect rect{20, 20, 50, 40};
    const SlantOffset slants[] = {{10, 0}, {-7, 0}, {0, 6}, {0, -9}, {8, 5}, {-5, -4}, {25, 0}};
    for (const SlantOffset slant : slants) {
        SCOPED_TRACE(::testing::Message() << "slant " << slant.dx << "," << slant.dy);
        Bitmap24 target(80, 80);
        CopyPart(target, source, rect, slant);
        TSkinButton control("Shape", rect, 0);
        control.Slant = slant;
        int copied = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                // Zero means not copied, as the target starts at 0 and Pattern never yields 0.
                const bool drawn = target.pixel(x, y) != 0;
                ASSERT_EQ(drawn, HitTest(control, control.Main, Point{x, y}))
                    << "at " << x << "," << y;
                if (drawn) {
                    ASSERT_EQ(target.pixel(x, y), source.pixel(x, y))
                        << "taken from the same place";
                    ++copied;
                }
            }
        }
        // With both dx and dy set the count may differ, so it is checked only for skews along one
        // axis.
        if (slant.dx == 0 || slant.dy == 0) {
            EXPECT_EQ(copied, rect.width() * rect.height())
                << "a skew along one axis keeps the area";
        }
    }
}

TEST(SlantShape, copyWithoutSlantIsThePlainRectangle) {
    const Bitmap24 source = Pattern(20, 20);
    Bitmap24 target(20, 20);
    // Right and bottom are exclusive: (5, 7) is copied, while (6, 7) and (5, 8) stay 0.
    CopyPart(target, source, Rect{2, 3, 6, 8});
    EXPECT_EQ(target.pixel(2, 3), source.pixel(2, 3));
    EXPECT_EQ(target.pixel(5, 7), source.pixel(5, 7));
    EXPECT_EQ(target.pixel(6, 7), 0u);
    EXPECT_EQ(target.pixel(5, 8), 0u);
}

TEST(SlantShape, copyStaysInsideBothPictures) {
    const Bitmap24 source = Pattern(10, 10);
    Bitmap24 target(10, 10);
    // Rectangles larger than both pictures, slants that push rows outside them, and an empty
    // source must all be clipped.
    CopyPart(target, source, Rect{-5, -5, 30, 30}, SlantOffset{20, 0});
    CopyPart(target, source, Rect{-5, -5, 30, 30}, SlantOffset{-3, 40});
    CopyPart(target, Bitmap24(), Rect{0, 0, 5, 5});
    SUCCEED() << "no pixel outside either picture was touched (the sanitizers watch)";
}

TEST(HitTest, emptyAreasAreNeverHit) {
    TSkinButton control("Empty", Rect{0, 0, 10, 10}, 0);
    // Zero width: left and right are both 5.
    control.Main.SetBounds(Rect{5, 5, 5, 9});
    EXPECT_FALSE(HitTest(control, control.Main, Point{5, 6}));
    control.Slant = SlantOffset{3, 0};
    EXPECT_FALSE(HitTest(control, control.Main, Point{5, 6}));
}

TEST(HitTest, captionAreaReachesTheAlignedEdgeAndFullHeight) {
    TSkinButton label("Label", Rect{0, 0, 200, 20}, 0);
    // With HitOnText the hit area runs from the text to the aligned edge over the control's full
    // height; when centred, only the text's own columns count, still at full height.
    label.HitOnText = true;
    label.Main.SetBounds(Rect{4, 5, 40, 15}); // the text of a left-aligned caption
    label.Align = -1;
    EXPECT_TRUE(HitTest(label, label.Main, Point{0, 0}));
    EXPECT_TRUE(HitTest(label, label.Main, Point{39, 19}));
    EXPECT_FALSE(HitTest(label, label.Main, Point{40, 10}));
    label.Align = 1;
    label.Main.SetBounds(Rect{160, 5, 196, 15});
    EXPECT_TRUE(HitTest(label, label.Main, Point{199, 0}));
    EXPECT_FALSE(HitTest(label, label.Main, Point{159, 10}));
    label.Align = 0;
    label.Main.SetBounds(Rect{80, 5, 120, 15});
    EXPECT_TRUE(HitTest(label, label.Main, Point{80, 0}));
    EXPECT_FALSE(HitTest(label, label.Main, Point{79, 10}));
    EXPECT_FALSE(HitTest(label, label.Main, Point{120, 10}));
}

} // namespace
} // namespace wgmouse
