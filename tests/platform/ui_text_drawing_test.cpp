/*
 * Tests DrawTextW by drawing into white 24-bit pictures and checking where the changed pixels
 * land, or by measuring with DT_CALCRECT and comparing the rectangles written back. WhitePicture
 * makes the canvas, InkBox reduces a drawing to the bounding box of its non-white pixels, and
 * Measure runs a measuring call on a 4 by 4 picture while also checking that it drew nothing. The
 * cases cover clipping, horizontal and vertical alignment, end ellipsis, word breaking, ampersand
 * prefixes, and font colour, size and style.
 */
#include "platform/ui/text_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

constexpr ColourRef White = 0xFFFFFF;
constexpr ColourRef Black = 0x000000;

// Every pixel starts White, so any pixel InkBox later finds not White was changed by the drawing
// call under test.
Bitmap24 WhitePicture(int width, int height) {
    Bitmap24 picture(width, height);
    picture.fill(picture.bounds(), White);
    return picture;
}

// The bounding box of every pixel that is no longer white.
Rect InkBox(const Bitmap24& picture) {
    // Starts inverted, with left and top at the far edges and right and bottom at zero, so the
    // first ink pixel sets all four edges; right and bottom are exclusive, hence x + 1 and y + 1.
    // A lone ink pixel at (3, 5) gives {3, 5, 4, 6}.
    Rect box{picture.width(), picture.height(), 0, 0};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != White) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    // With no ink the box is never widened, and an empty box is reported as Rect{}, the value
    // Measure compares against.
    return box.isEmpty() ? Rect{} : box;
}

// rect is a local copy: DT_CALCRECT writes the measured extent into it and that copy is returned,
// leaving the caller's rectangle as it was. The tiny picture only gives the call a target; any ink
// on it fails the expectation.
Rect Measure(const QString& text, Rect rect, std::uint32_t format, TextFont font = {}) {
    Bitmap24 picture = WhitePicture(4, 4);
    DrawTextW(picture, text, rect, format | DT_CALCRECT, font);
    EXPECT_EQ(InkBox(picture), Rect{}) << "measuring must not draw";
    return rect;
}

// The caption is far wider than the 50 by 20 rectangle, so the ink must be clipped at the
// rectangle's edges rather than spill onto the wider 120 by 40 picture.
TEST(TextDrawing, drawsOnlyInsideTheRectangle) {
    Bitmap24 picture = WhitePicture(120, 40);
    Rect rect{10, 10, 60, 30};
    DrawTextW(picture, "A caption far too long for its place", rect, DT_SINGLELINE | DT_NOPREFIX,
              TextFont{9, 0, Black});
    const Rect ink = InkBox(picture);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.right, 60);
    EXPECT_LE(ink.bottom, 30);
}

TEST(TextDrawing, alignsSingleLinesLeftCentredAndRight) {
    struct Case {
        std::uint32_t alignment;
        const char* description;
    };
    const Rect rect{0, 0, 200, 30};
    int centreOffsets[3] = {};
    int index = 0;
    // Each alignment draws into a fresh picture as wide as the rectangle, and the midpoint of its
    // ink is kept so the three runs can be ordered afterwards.
    for (const Case& testCase :
         {Case{DT_LEFT, "left"}, Case{DT_CENTER, "centred"}, Case{DT_RIGHT, "right"}}) {
        SCOPED_TRACE(testCase.description);
        Bitmap24 picture = WhitePicture(200, 30);
        Rect drawn = rect;
        DrawTextW(picture, "Apply", drawn, testCase.alignment | DT_SINGLELINE | DT_VCENTER,
                  TextFont{8, 0, Black});
        const Rect ink = InkBox(picture);
        ASSERT_FALSE(ink.isEmpty());
        // Ink spanning 90 to 110 gives 100, which the centred case must match within 3 pixels.
        centreOffsets[index++] = (ink.left + ink.right) / 2;
        if (testCase.alignment == DT_LEFT) {
            EXPECT_LE(ink.left, 3);
        } else if (testCase.alignment == DT_RIGHT) {
            EXPECT_GE(ink.right, 196);
        } else {
            EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3);
        }
    }
    // The three midpoints must strictly increase, so two alignment flags giving the same placement
    // fail.
    EXPECT_LT(centreOffsets[0], centreOffsets[1]);
    EXPECT_LT(centreOffsets[1], centreOffsets[2]);
}

// With DT_VCENTER the ink's midpoint must sit near 30, half the 60-pixel height; without it the
// text stays at the top and its ink ends above 25.
TEST(TextDrawing, centresASingleLineVertically) {
    Bitmap24 picture = WhitePicture(100, 60);
    Rect rect{0, 0, 100, 60};
    DrawTextW(picture, "Hx", rect, DT_SINGLELINE | DT_VCENTER, TextFont{10, 0, Black});
    const Rect ink = InkBox(picture);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 30, 4);

    Bitmap24 topAligned = WhitePicture(100, 60);
    rect = Rect{0, 0, 100, 60};
    DrawTextW(topAligned, "Hx", rect, DT_SINGLELINE, TextFont{10, 0, Black});
    EXPECT_LT(InkBox(topAligned).bottom, 25);
}

// The same text in a 60-pixel-wide rectangle is drawn once plainly clipped and once with
// DT_END_ELLIPSIS; the two pictures must differ.
TEST(TextDrawing, endEllipsisKeepsTheTextInsideAndShowsFewerCharacters) {
    const QString text = "Breathing speed of the light";
    const Rect narrow{0, 0, 60, 20};
    Bitmap24 clipped = WhitePicture(200, 20);
    Rect rect = narrow;
    DrawTextW(clipped, text, rect, DT_SINGLELINE, TextFont{8, 0, Black});
    Bitmap24 ellipsis = WhitePicture(200, 20);
    rect = narrow;
    DrawTextW(ellipsis, text, rect, DT_SINGLELINE | DT_END_ELLIPSIS, TextFont{8, 0, Black});
    // The cut text runs to the clipping edge; the shortened one ends with
    // its dots before it.
    EXPECT_LE(InkBox(ellipsis).right, 60);
    EXPECT_NE(clipped, ellipsis);
}

// Measuring from a 1 by 1 rectangle at (5, 7) keeps the left and top and grows the rectangle to
// the text's extent; longer text is wider at the same height.
TEST(TextDrawing, measuringASingleLineGivesTheWholeTextExtent) {
    const Rect start{5, 7, 6, 8};
    const Rect shortText = Measure("OK", start, DT_SINGLELINE | DT_END_ELLIPSIS);
    const Rect longText = Measure("OK and Cancel", start, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(shortText.left, 5);
    EXPECT_EQ(shortText.top, 7);
    EXPECT_GT(shortText.width(), 5);
    EXPECT_GT(longText.width(), shortText.width());
    EXPECT_EQ(longText.height(), shortText.height());

    // Drawing in the measured box shows all of the text, nothing beyond it.
    Bitmap24 picture = WhitePicture(200, 40);
    Rect box = longText;
    DrawTextW(picture, "OK and Cancel", box, DT_SINGLELINE | DT_END_ELLIPSIS,
              TextFont{8, 0, Black});
    const Rect ink = InkBox(picture);
    EXPECT_GE(ink.left, longText.left);
    EXPECT_LE(ink.right, longText.right);
    // The ink must reach within 3 pixels of the measured right edge, so drawing in the measured
    // box does not shorten the text.
    EXPECT_GE(ink.right, longText.right - 3) << "no ellipsis when the text fits";
}

// A caption drawn in the box its own measurement gave must look exactly as
// it does with room to spare: no end ellipsis, no cut-off pixel.
TEST(TextDrawing, textDrawnInItsMeasuredBoxIsNeverShortened) {
    // Short numeric captions and longer phrases are each tried in four fonts, including bold and
    // italic, since measuring and drawing must agree for every style.
    const char* const texts[] = {"64%", "100%", "5%", "1000 Hz", "OK and Cancel", "Wheel"};
    const TextFont fonts[] = {TextFont{8, 0, Black}, TextFont{9, 0, Black},
                              TextFont{8, FontBold, Black}, TextFont{11, FontItalic, Black}};
    for (const TextFont& font : fonts) {
        for (const char* text : texts) {
            SCOPED_TRACE(::testing::Message()
                         << text << " at " << font.pointSize << " pt, style " << font.style);
            const Rect measured =
                Measure(text, Rect{4, 3, 4, 3}, DT_SINGLELINE | DT_END_ELLIPSIS, font);
            Bitmap24 fitted = WhitePicture(200, 40);
            Rect box = measured;
            DrawTextW(fitted, text, box, DT_SINGLELINE | DT_END_ELLIPSIS, font);
            Bitmap24 roomy = WhitePicture(200, 40);
            // Same left, top and bottom as the measured box but reaching to x = 200, so no
            // ellipsis can apply; the two pictures must match pixel for pixel.
            Rect wide{measured.left, measured.top, 200, measured.bottom};
            DrawTextW(roomy, text, wide, DT_SINGLELINE | DT_END_ELLIPSIS, font);
            EXPECT_EQ(fitted, roomy);
        }
    }
}

// Five short words in a 70-pixel-wide rectangle must take at least three lines' height while
// staying within 70 pixels; an explicit newline gives exactly two lines, even without
// DT_EDITCONTROL.
TEST(TextDrawing, wordBreakPutsWordsOnSeveralLines) {
    const Rect narrow{0, 0, 70, 100};
    const Rect oneLine = Measure("one", narrow, DT_WORDBREAK | DT_EDITCONTROL);
    const Rect broken = Measure("one two three four five", narrow, DT_WORDBREAK | DT_EDITCONTROL);
    EXPECT_GE(broken.height(), 3 * oneLine.height());
    EXPECT_LE(broken.width(), 70);
    const Rect explicitBreak = Measure("one\ntwo", narrow, DT_WORDBREAK);
    EXPECT_EQ(explicitBreak.height(), 2 * oneLine.height());
}

// A 20-letter word has no space to break at: with DT_EDITCONTROL it is split to fit 30 pixels,
// while without it the measured width exceeds 30 and the height is smaller.
TEST(TextDrawing, editControlBreaksAWordWiderThanTheLine) {
    const Rect narrow{0, 0, 30, 100};
    const QString word = "Supercalifragilistic";
    const Rect edit = Measure(word, narrow, DT_WORDBREAK | DT_EDITCONTROL);
    const Rect plain = Measure(word, narrow, DT_WORDBREAK);
    EXPECT_LE(edit.width(), 30);
    EXPECT_GT(edit.height(), plain.height());
    EXPECT_GT(plain.width(), 30);
}

TEST(TextDrawing, editControlDropsAPartlyVisibleLastLine) {
    const Rect oneLine = Measure("one", Rect{0, 0, 60, 100}, DT_WORDBREAK);
    Bitmap24 picture = WhitePicture(60, 100);
    // One and a half lines high; the partly visible second line must not be drawn, so the ink ends
    // within the first line.
    Rect rect{0, 0, 60, oneLine.height() + oneLine.height() / 2};
    DrawTextW(picture, "one two three four", rect, DT_WORDBREAK | DT_EDITCONTROL,
              TextFont{8, 0, Black});
    EXPECT_LE(InkBox(picture).bottom, oneLine.height());
}

// A single & marks a prefix and takes no width, so a&b measures as ab; && stands for a literal
// ampersand and measures as a&b drawn with DT_NOPREFIX.
TEST(TextDrawing, ampersandsArePrefixesUnlessSwitchedOff) {
    const Rect start{0, 0, 1, 1};
    EXPECT_EQ(Measure("a&b", start, DT_SINGLELINE),
              Measure("ab", start, DT_SINGLELINE | DT_NOPREFIX));
    EXPECT_EQ(Measure("a&&b", start, DT_SINGLELINE),
              Measure("a&b", start, DT_SINGLELINE | DT_NOPREFIX));
}

TEST(TextDrawing, usesTheRequestedColourSizeAndStyle) {
    Bitmap24 picture = WhitePicture(100, 60);
    Rect rect{0, 0, 100, 60};
    const ColourRef red = MakeColour(255, 0, 0);
    // A 30-point bold stroke is wide enough to hold pixels of exactly the font colour and not only
    // blended edges; both loops stop at the first such pixel.
    DrawTextW(picture, "I", rect, DT_SINGLELINE, TextFont{30, FontBold, red});
    bool exact = false;
    for (int y = 0; y < 60 && !exact; ++y) {
        for (int x = 0; x < 100 && !exact; ++x) {
            exact = picture.pixel(x, y) == red;
        }
    }
    EXPECT_TRUE(exact) << "a thick stroke has pixels of exactly the font colour";

    const Rect small = Measure("Wide", Rect{}, DT_SINGLELINE, TextFont{8, 0, Black});
    const Rect large = Measure("Wide", Rect{}, DT_SINGLELINE, TextFont{16, 0, Black});
    const Rect bold = Measure("Wide", Rect{}, DT_SINGLELINE, TextFont{8, FontBold, Black});
    EXPECT_GT(large.height(), small.height());
    EXPECT_GT(large.width(), small.width());
    EXPECT_GE(bold.width(), small.width());
    // The 8-point measurement must have exactly the application font's line height at the pixel
    // size given below.
    QFont expected = QGuiApplication::font();
    expected.setPixelSize(11); // 8 points at 96 pixels per inch
    EXPECT_EQ(small.height(), QFontMetrics(expected).height());
}

} // namespace
} // namespace wgmouse
