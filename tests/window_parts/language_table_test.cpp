/*
 * Checks the English language table against a reference text file and against fixed rows. It also
 * checks that named TextId values equal the row numbers stored elsewhere. Further checks cover
 * exact reads by number, including rows out of range in both directions, and the empty behaviour
 * of an unselected CurrentLanguageTable and a default-built LanguageTable.
 */
#include "window_parts/language_table.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

TEST(EnglishLanguageTable, everyRowMatchesTheReferenceList) {
    // WGMOUSE_TEST_DATA_DIR must be defined as a string literal by the build, so it joins the
    // relative path at compile time.
    QFile reference(QStringLiteral(WGMOUSE_TEST_DATA_DIR "/language/english.txt"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(reference.readAll()).split(u'\n');
    // The file ends with a newline, so split leaves one empty last element; removing it lets the
    // count equal LanguageRowCount exactly.
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), LanguageRowCount);
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (int row = 0; row < LanguageRowCount; ++row) {
        EXPECT_EQ(english.RowText(row), lines[row]) << "row " << row;
    }
}

// One expected read: a row number, which may be negative or past the end, and its UTF-8 text.
struct RowCase {
    int row;
    const char* text;
};

class EnglishRowTest : public ::testing::TestWithParam<RowCase> {};

// By number, as a button's stored function index reads it: rows outside the
// table read empty.
TEST_P(EnglishRowTest, readsExactly) {
    EXPECT_EQ(LanguageTable::Of(Language::English).RowText(GetParam().row),
              QString::fromUtf8(GetParam().text));
}

// Rows 9 and 93 both read "DPI", and 38 and 72 both read "New", so lookups must go by number, not
// text. Negative rows and rows from 148 upward expect empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnglishRowTest,
    ::testing::Values(
        RowCase{3, " Click"}, RowCase{13, "Click"}, RowCase{61, "Warning!"}, RowCase{77, "English"},
        RowCase{80, "Profile"}, RowCase{9, "DPI"}, RowCase{93, "DPI"}, RowCase{38, "New"},
        RowCase{72, "New"}, RowCase{99, "At least one key must be \"click.\""},
        RowCase{112, "High Power"}, RowCase{113, "The profile could not be saved to this file."},
        RowCase{-1, ""}, RowCase{114, "Minimize"}, RowCase{128, "%1 Hz"},
        RowCase{129, "Not applied: your desktop has no such setting."},
        RowCase{130, "Notifications"}, RowCase{148, ""}, RowCase{255, ""}, RowCase{-1000, ""}),
    [](const auto& info) {
        // gtest names allow only letters, digits and underscores, so negative rows become
        // "Negative". The index prefix keeps the two negative cases apart.
        return "Row" + std::to_string(info.index) + "_" +
               (info.param.row < 0 ? std::string("Negative") : std::to_string(info.param.row));
    });

struct NamedTextCase {
    TextId id;
    int row;
};

class NamedTextTest : public ::testing::TestWithParam<NamedTextCase> {};

// Names that stand for a number someone else relies on: function indexes in
// profile files, and rows that read the same as another.
TEST_P(NamedTextTest, readsItsOwnRow) {
    const LanguageTable english = LanguageTable::Of(Language::English);
    // Checks both that the enum value equals the row number and that the named and numbered reads
    // agree.
    EXPECT_EQ(static_cast<int>(GetParam().id), GetParam().row);
    EXPECT_EQ(english.Text(GetParam().id), english.RowText(GetParam().row));
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamedTextTest,
    ::testing::Values(NamedTextCase{TextId::LeftButtonShort, 0},
                      NamedTextCase{TextId::ClickSuffix, 3}, NamedTextCase{TextId::Macro, 7},
                      NamedTextCase{TextId::DpiMenu, 9}, NamedTextCase{TextId::Click, 13},
                      NamedTextCase{TextId::KeyboardKeys, 17}, NamedTextCase{TextId::ComboKey, 19},
                      NamedTextCase{TextId::NewDocument, 38}, NamedTextCase{TextId::Disable, 56},
                      NamedTextCase{TextId::WindowsKey, 57}, NamedTextCase{TextId::File, 60},
                      NamedTextCase{TextId::ShiftKey, 64}, NamedTextCase{TextId::NewMacro, 72},
                      NamedTextCase{TextId::LanguageName, 77}, NamedTextCase{TextId::Dpi, 93},
                      NamedTextCase{TextId::SettingNotOnDesktop, 129}),
    [](const auto& info) { return "Row" + std::to_string(info.param.row); });

// Only the length of 33 and the count of two double quotes are checked; typographic quotes would
// fail the count.
TEST(EnglishLanguageTable, clickWarningIsThirtyThreeCharactersWithStraightQuotes) {
    const QString text = LanguageTable::Of(Language::English).Text(TextId::ClickWarning);
    EXPECT_EQ(text.size(), 33);
    EXPECT_EQ(text.count(u'"'), 2);
}

TEST(EnglishLanguageTable, noRowIsEmpty) {
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (int row = 0; row < LanguageRowCount; ++row) {
        EXPECT_FALSE(english.RowText(row).isEmpty()) << row;
    }
}

TEST(CurrentLanguageTable, isEmptyUntilATableIsSelected) {
    CurrentLanguageTable current;
    // A default CurrentLanguageTable holds no table, and every lookup reads empty until Select is
    // called.
    EXPECT_FALSE(current.Table().Exists());
    EXPECT_EQ(current.LanguageText(TextId::Click), QString());
    current.Select(Language::English);
    EXPECT_EQ(current.LanguageText(TextId::Click), "Click");
}

TEST(LanguageTable, aLanguageWithoutRowsGivesEmptyTexts) {
    // A default LanguageTable has no rows, so both the named and the numbered reads give empty
    // strings.
    const LanguageTable none;
    EXPECT_FALSE(none.Exists());
    EXPECT_EQ(none.Text(TextId::LeftButtonShort), QString());
    EXPECT_EQ(none.RowText(0), QString());
}

} // namespace
} // namespace wgmouse
