/*
 * Tests for reading skin descriptions. ParseButtonPosition turns one control value into a name, a
 * rectangle, a slant and a text rectangle. SkinDescription::Parse reads sections and keys without
 * regard to case. ButtonPositions lists the accepted controls of the BUTTONPOS section in file
 * order.
 */
#include "skin/skin_description.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// One control value and the parse it should give; rectangles hold left, top, right and bottom
// edges.
struct LineCase {
    const char* description;
    const char* value;
    const char* name;
    Rect rect;
    SlantOffset slant;
    Rect textRect;
};

TEST(ButtonPosition, readsLinesAsTheScanFormatDoes) {
    // Fields are name, x, y, width and height, so Ok,10,20,30,40 gives edges 10, 20, 40 and 60.
    // Two more fields are a slant. A positive horizontal slant of 6 moves the text's left edge
    // from 10 to 16; -6 moves its right edge from 110 to 104. Four more fields give a text
    // rectangle: 20,25,50,10 gives 20, 25, 70, 35. A text width that does not fit takes the
    // control's left and right, and a zero height takes its top and bottom.
    const LineCase cases[] = {
        {"plain control", "Ok,10,20,30,40", "Ok", {10, 20, 40, 60}, {0, 0}, {10, 20, 40, 60}},
        {"slant narrows the text from the left",
         "Tab,10,20,100,30,6,0",
         "Tab",
         {10, 20, 110, 50},
         {6, 0},
         {16, 20, 110, 50}},
        {"negative slant narrows the text from the right",
         "Tab,10,20,100,30,-6,0",
         "Tab",
         {10, 20, 110, 50},
         {-6, 0},
         {10, 20, 104, 50}},
        {"vertical slant keeps the text rectangle",
         "Tab,10,20,100,30,0,5",
         "Tab",
         {10, 20, 110, 50},
         {0, 5},
         {10, 20, 110, 50}},
        {"text rectangle inside the control",
         "T,10,20,100,30,20,25,50,10",
         "T",
         {10, 20, 110, 50},
         {0, 0},
         {20, 25, 70, 35}},
        {"text rectangle too wide and left of the control keeps the width",
         "T,10,20,100,30,0,25,150,10",
         "T",
         {10, 20, 110, 50},
         {0, 0},
         {10, 25, 110, 35}},
        {"text rectangle with no height keeps the height",
         "T,10,20,100,30,20,25,50,0",
         "T",
         {10, 20, 110, 50},
         {0, 0},
         {20, 20, 70, 50}},
        {"one of fields 8 and 9 given ends the slant",
         "T,10,20,100,30,6,0,-1,4",
         "T",
         {10, 20, 110, 50},
         {0, 0},
         {10, 20, 110, 50}},
        {"blanks before numbers are read over",
         "Ok, 10, 20, 30, 40",
         "Ok",
         {10, 20, 40, 60},
         {0, 0},
         {10, 20, 40, 60}},
        {"the name keeps its blanks",
         " Ok ,10,20,30,40",
         " Ok ",
         {10, 20, 40, 60},
         {0, 0},
         {10, 20, 40, 60}},
    };
    // Every case must parse; the refused forms are in the next test.
    for (const LineCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        const std::optional<ButtonPosition> position = ParseButtonPosition(testCase.value);
        ASSERT_TRUE(position.has_value());
        EXPECT_EQ(position->name, QString(testCase.name));
        EXPECT_EQ(position->rect, testCase.rect);
        EXPECT_EQ(position->slant, testCase.slant);
        EXPECT_EQ(position->textRect, testCase.textRect);
    }
}

TEST(ButtonPosition, skipsLinesWithoutANameOrASize) {
    // A blank before a comma stops the scan early, so that line lacks its height. The width and
    // height must be positive, the name non-empty, and every number a readable integer in range.
    const std::pair<const char*, const char*> refused[] = {
        {"a blank before a comma ends the scan", "Ok,10,20 ,30,40"},
        {"zero width", "Ok,10,20,0,40"},
        {"negative height", "Ok,10,20,30,-4"},
        {"missing height", "Ok,10,20,30"},
        {"empty name", ",10,20,30,40"},
        {"empty value", ""},
        {"letters where a number belongs", "Ok,ten,20,30,40"},
        {"absurd coordinates", "Ok,99999999999,20,30,40"},
    };
    for (const auto& [description, value] : refused) {
        EXPECT_FALSE(ParseButtonPosition(value).has_value()) << description;
    }
}

TEST(ButtonPosition, refusesNamesLongerThanTheNameBuffer) {
    // A name of exactly MaximumControlNameLength characters parses; one more character is refused.
    const QString longest(MaximumControlNameLength, u'n');
    EXPECT_TRUE(ParseButtonPosition(longest + ",1,1,1,1").has_value());
    EXPECT_FALSE(ParseButtonPosition(longest + "n,1,1,1,1").has_value());
}

TEST(SkinDescription, readsSectionsAndKeysWithoutRegardToCase) {
    // Covers a UTF-8 byte order mark, a comment line starting with ';', CRLF line ends, blanks
    // around keys and values, inner blanks kept, quotes stripped, an empty value, and a line with
    // no '=' that is ignored.
    const SkinDescription description = SkinDescription::Parse(
        "\xEF\xBB\xBF; a comment\n[Screen]\r\n  normal =  picture one.bmp  \r\nMask=\n"
        "Quoted=\"a b\"\n[BUTTONPOS]\nb=first\na=second\nB=third\nnot a key line\n");
    EXPECT_EQ(description.Value("SCREEN", "Normal"), "picture one.bmp");
    EXPECT_EQ(description.Value("screen", "MASK"), "");
    EXPECT_EQ(description.Value("screen", "Quoted"), "a b");
    EXPECT_EQ(description.Value("screen", "Missing"), "");
    EXPECT_EQ(description.Value("Nothing", "Normal"), "");
    // Keys keeps each key's spelling, order and repeats, so b and B both appear.
    EXPECT_EQ(description.Keys("buttonpos"), (QStringList{"b", "a", "B"}));
    EXPECT_EQ(description.Value("buttonpos", "B"), "first")
        << "a repeated key reads its first line";
    // ValuesOfKeys looks up each listed key, so B reads b's value again.
    EXPECT_EQ(description.ValuesOfKeys("BUTTONPOS"), (QStringList{"first", "second", "first"}));
    EXPECT_TRUE(description.Keys("missing").isEmpty());
}

TEST(SkinDescription, listsTheAcceptedControlsInFileOrder) {
    // Ok is accepted. The empty name and the zero width are refused. Slant has a sixth field of
    // -2, so its slant is (-2, 0). B repeats b and reads Ok. The control under [Other] is outside
    // BUTTONPOS.
    const SkinDescription description = SkinDescription::Parse(
        "[BUTTONPOS]\nb=Ok,1,2,3,4\nc=,1,1,1,1\nd=Flat,1,1,0,5\na=Slant,0,0,10,10,-2\n"
        "B=Repeated,9,9,9,9\n[Other]\ne=Elsewhere,1,1,1,1\n");
    const std::vector<ButtonPosition> positions = ButtonPositions(description);
    QStringList names;
    for (const ButtonPosition& position : positions) {
        names.push_back(position.name);
    }
    // A repeated key reads its first line, so "Ok" comes twice.
    EXPECT_EQ(names, (QStringList{"Ok", "Slant", "Ok"}));
    ASSERT_EQ(positions.size(), 3U);
    // Edges come from 1+3 and 2+4.
    EXPECT_EQ(positions[0].rect, (Rect{1, 2, 4, 6}));
    EXPECT_EQ(positions[1].slant, (SlantOffset{-2, 0}));
}

} // namespace
} // namespace wgmouse
