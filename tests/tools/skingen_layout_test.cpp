// The layout tables of skingen: every window's table is sound, every caption
// the program writes fits, and the checks catch the faults they exist for.
#include "ini_writer.h"
#include "layout_builder.h"
#include "layout_check.h"
#include "theme.h"
#include "windows.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace wgmouse::skingen {
namespace {

// CheckLayout returns one message per problem, so an empty list means the table is sound; the file
// name labels any failure.
TEST(SkingenLayout, everyWindowTableIsSound) {
    for (const WindowLayout& window : AllWindows()) {
        EXPECT_EQ(CheckLayout(window), QStringList()) << window.fileName.toStdString();
    }
}

// Every title and caption the program writes, in each language it carries.
TEST(SkingenLayout, everyCaptionTheProgramWritesFitsItsPlaceInEveryLanguage) {
    // The problems of each window are joined one per line, so every unfitting caption shows up in
    // a single failure.
    for (const WindowLayout& window : AllWindows()) {
        const QStringList problems = CheckCaptionsFit(window);
        EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
    }
}

// Chinese captions are measured with real glyphs only where a font has them;
// otherwise every character would be the width of a missing-glyph box.
TEST(SkingenLayout, aFontWithChineseGlyphsIsInstalledForTheFitCheck) {
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty());
}

// "Page position" is the frame's slot for pages. Find may return null, so the ASSERT ends the test
// before the pointer is used.
TEST(SkingenLayout, mainWindowIsBetween900And1000PixelsWideAndPagesFitItsWell) {
    const WindowLayout frame = FrameWindow();
    EXPECT_GE(frame.size.width(), 900);
    EXPECT_LE(frame.size.width(), 1000);
    const ControlLayout* place = frame.Find(QStringLiteral("Page position"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(ButtonPage().size, place->rect.size());
    EXPECT_EQ(DpiPage().size, place->rect.size());
}

TEST(SkingenLayout, windowsThatAreShapedHaveCutCornersAndPagesDoNot) {
    for (const WindowLayout& window : AllWindows()) {
        // Comparing two booleans checks both ways: only the two page files may have cornerCut 0,
        // and every other window must have a nonzero cut.
        const bool page = window.fileName == "skin_button_control.ini" ||
                          window.fileName == "skin_dpi_control.ini";
        EXPECT_EQ(window.cornerCut == 0, page) << window.fileName.toStdString();
    }
}

TEST(SkingenLayout, slidersAreExactlyAsHighAsTheirThumbSoTheEngineUsesIt) {
    for (const WindowLayout& window : AllWindows()) {
        for (const ControlLayout& control : window.controls) {
            // Besides matching the thumb's height, each slider must be at least two thumbs wide.
            if (control.look == Look::Slider) {
                EXPECT_EQ(control.rect.height(), metrics::HorizontalThumb.height())
                    << control.name.toStdString();
                EXPECT_GE(control.rect.width(), metrics::HorizontalThumb.width() * 2);
            }
        }
    }
}

// One faulty table per row; each must be reported.
struct FaultCase {
    // expectedWords is a substring that the single reported problem must contain; description only
    // labels the row.
    const char* description;
    std::vector<ControlLayout> controls;
    const char* expectedWords;
};

// By default a control has no slant, and a null QRect, which is invalid, stands for no text
// rectangle.
ControlLayout Control(const char* name, QRect rect, int slant = 0, QRect textRect = QRect()) {
    ControlLayout control;
    control.name = QString::fromLatin1(name);
    control.rect = rect;
    control.slant = slant;
    control.textRect = textRect;
    return control;
}

TEST(SkingenLayout, checkReportsEachKindOfFault) {
    // In a 200 by 100 window with a 12-pixel corner cut: A spans x 40-89 and B x 80-129, sharing x
    // 80-89, y 50-59. 180 plus 40 ends at 220, past the right edge. The text rectangle spans x
    // 30-99 against the control's 40-89. The duplicate names sit on disjoint rectangles, so no
    // overlap is reported as well. The slanted pair starts B at 85; the passing test below starts
    // it at 94.
    const std::vector<FaultCase> cases{
        {"two controls on the same pixels",
         {Control("A", QRect(40, 40, 50, 20)), Control("B", QRect(80, 50, 50, 20))},
         "overlaps"},
        {"a control in the cut-away corner", {Control("A", QRect(0, 0, 20, 20))}, "outside"},
        {"a control beyond the right edge", {Control("A", QRect(180, 40, 40, 20))}, "outside"},
        {"a text rectangle wider than its control",
         {Control("A", QRect(40, 40, 50, 20), 0, QRect(30, 40, 70, 20))},
         "ignored"},
        {"a name used twice",
         {Control("A", QRect(40, 40, 20, 20)), Control("A", QRect(80, 40, 20, 20))},
         "twice"},
        {"a comma in a name", {Control("A,B", QRect(40, 40, 20, 20))}, "cannot be read"},
        {"an empty rectangle", {Control("A", QRect(40, 40, 0, 20))}, "empty"},
        {"slanted neighbours whose rows touch",
         {Control("A", QRect(40, 40, 50, 20), 10), Control("B", QRect(85, 40, 50, 20), 10)},
         "overlaps"},
    };
    // A fresh window per row keeps controls from carrying over. Requiring exactly one problem
    // makes sure a fault is not also reported as some other kind.
    for (const FaultCase& fault : cases) {
        WindowLayout window(QStringLiteral("skin_test.ini"), QStringLiteral("test"),
                            QSize(200, 100), 12);
        window.controls = fault.controls;
        const QStringList problems = CheckLayout(window);
        ASSERT_EQ(problems.size(), 1)
            << fault.description << ": " << problems.join("; ").toStdString();
        EXPECT_TRUE(problems.first().contains(QString::fromLatin1(fault.expectedWords)))
            << fault.description << ": " << problems.first().toStdString();
    }
}

TEST(SkingenLayout, slantedNeighboursWithParallelEdgesDoNotOverlap) {
    // With no corner cut, only the slanted edges can make the two controls meet.
    WindowLayout window(QStringLiteral("skin_test.ini"), QStringLiteral("test"), QSize(300, 100),
                        0);
    // The bounding boxes overlap by the slant, the parallelograms do not.
    window.controls = {Control("A", QRect(40, 40, 50, 20), 10),
                       Control("B", QRect(94, 40, 50, 20), 10)};
    EXPECT_EQ(CheckLayout(window), QStringList());
}

TEST(SkingenLayout, captionCheckReportsTextTooLongForItsButton) {
    WindowLayout window(QStringLiteral("skin_test.ini"), QStringLiteral("test"), QSize(300, 100),
                        0);
    // Both buttons are 60 by 24 with 10-point centred captions, so only the text length differs.
    // The problem must name "Long" in quotes.
    LayoutBuilder layout(window);
    layout.Add("Short", QRect(10, 10, 60, 24), Look::Button)
        .Caption(QStringLiteral("OK"), 10, TextAlign::Centre);
    layout.Add("Long", QRect(10, 50, 60, 24), Look::Button)
        .Caption(QStringLiteral("Restore all profiles"), 10, TextAlign::Centre);
    const QStringList problems = CheckCaptionsFit(window);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains("\"Long\""));
}

TEST(SkingenLayout, slantedRowsStartWhereTheEngineCopiesThem) {
    // A tab 10, 20, 100, 30 with slant 6: the top row starts 6 pixels right of
    // the bottom row.
    const QRect tab(10, 20, 100, 30);
    // The tab covers rows 20 to 49: row 20 starts at 10 + 6 = 16, and row 49 at the left edge, 10.
    EXPECT_EQ(SlantedRowStart(tab, 6, 20), 16);
    EXPECT_EQ(SlantedRowStart(tab, 6, 49), 10);
    // dx 10 over 20 rows: the top row starts at +10, and the bottom row is
    // already half a step (rounded) in: +1.
    const QRect tall(0, 0, 40, 20);
    EXPECT_EQ(SlantedRowStart(tall, 10, 0), 10);
    // Row 10 is halfway down, so it starts at half the slant, 5; with slant 0 every row starts at
    // the rectangle's left edge.
    EXPECT_EQ(SlantedRowStart(tall, 10, 10), 5);
    EXPECT_EQ(SlantedRowStart(tall, 10, 19), 1);
    EXPECT_EQ(SlantedRowStart(tall, 0, 7), 0);
}

// The [BUTTONPOS] line format the engine reads: name, four numbers, then
// either a slant (two numbers) or a text rectangle (four).
TEST(SkingenLayout, descriptionFileListsEveryControlInTableOrder) {
    // Group 2 takes every character up to the first comma, so a name containing a comma cannot be
    // read back. Groups 3-6 hold the rectangle, 7-8 the slant pair or the text origin, and 9-10
    // the text size.
    const QRegularExpression line(
        QStringLiteral("^Control(\\d+)=([^,]+),(-?\\d+),(-?\\d+),(\\d+),(\\d+)(?:,(-?\\d+),(-?\\d+)"
                       "(?:,(\\d+),(\\d+))?)?$"));
    for (const WindowLayout& window : AllWindows()) {
        const QStringList lines = QString::fromUtf8(WriteSkinDescription(window)).split('\n');
        // indexOf gives -1 when the section is missing, which the ASSERT rejects.
        const qsizetype section = lines.indexOf(QStringLiteral("[BUTTONPOS]"));
        ASSERT_GE(section, 0);
        ASSERT_TRUE(lines.contains("Normal=" + PictureNamesFor(window).normal));
        // A Mask line must appear exactly when the window has a corner cut.
        EXPECT_EQ(lines.contains("Mask=" + PictureNamesFor(window).mask), window.cornerCut > 0);
        std::size_t index = 0;
        // Every non-blank line after [BUTTONPOS] must match the control pattern, so any later
        // section header would fail the match.
        for (qsizetype row = section + 1; row < lines.size(); ++row) {
            if (lines[row].isEmpty()) {
                continue;
            }
            const auto match = line.match(lines[row]);
            ASSERT_TRUE(match.hasMatch()) << lines[row].toStdString();
            // Checked before indexing, so a surplus line fails cleanly instead of reading past the
            // table.
            ASSERT_LT(index, window.controls.size());
            const ControlLayout& control = window.controls[index++];
            EXPECT_EQ(match.captured(2), control.name);
            EXPECT_EQ(QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                            match.captured(5).toInt(), match.captured(6).toInt()),
                      control.rect);
            if (control.slant != 0) {
                EXPECT_EQ(match.captured(7).toInt(), control.slant);
                // A slanted control writes only the two slant numbers, never a text size.
                EXPECT_TRUE(match.captured(9).isEmpty());
            } else if (control.textRect.isValid()) {
                EXPECT_EQ(QRect(match.captured(7).toInt(), match.captured(8).toInt(),
                                match.captured(9).toInt(), match.captured(10).toInt()),
                          control.textRect);
            } else {
                EXPECT_TRUE(match.captured(7).isEmpty());
            }
        }
        // This catches the opposite case, a file with fewer control lines than the table has
        // controls.
        EXPECT_EQ(index, window.controls.size());
    }
}

} // namespace
} // namespace wgmouse::skingen
