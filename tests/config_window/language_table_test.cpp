/*
 * Checks the English language table row by row against a reference text file, and checks chosen
 * rows for exact text. Rows outside the table, negative or past the end, read as empty. A
 * CurrentLanguageTable gives empty texts until a language is selected, and a default LanguageTable
 * has no rows at all.
 */
#include "config_window/language_table.h"

#include <QFile>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

TEST(EnglishLanguageTable, everyRowMatchesTheReferenceList) {
    QFile reference(QStringLiteral(WGMOUSE_TEST_DATA_DIR "/language/english.txt"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    // The file ends with a newline, so splitting leaves one empty last element. Dropping it and
    // asserting it is empty also checks that the newline is there.
    QStringList lines = QString::fromUtf8(reference.readAll()).split(u'\n');
    ASSERT_EQ(lines.takeLast(), QString());
    ASSERT_EQ(lines.size(), LanguageRowCount);
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (int row = 0; row < LanguageRowCount; ++row) {
        EXPECT_EQ(english.Text(row), lines[row]) << "row " << row;
    }
}

struct RowCase {
    int row;
    const char* text;
};

class EnglishRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(EnglishRowTest, readsExactly) {
    EXPECT_EQ(LanguageTable::Of(Language::English).Text(GetParam().row),
              QString::fromUtf8(GetParam().text));
}

// The rows -1, 115 and -1000 lie outside the table and must give empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, EnglishRowTest,
    ::testing::Values(RowCase{3, " Click"}, RowCase{13, "Click"}, RowCase{61, "Warning!"},
                      RowCase{77, "English"}, RowCase{80, "Profile"}, RowCase{9, "DPI"},
                      RowCase{93, "DPI"}, RowCase{38, "New"}, RowCase{72, "New"},
                      RowCase{99, "At least one key must be \"click.\""},
                      RowCase{112, "High Power"},
                      RowCase{113, "The profile could not be saved to this file."}, RowCase{-1, ""},
                      RowCase{114, "Not applied: your desktop has no such setting."},
                      RowCase{115, ""}, RowCase{-1000, ""}),
    [](const auto& info) {
        // Test names must be identifiers, so negative rows read Negative. The case index keeps
        // them distinct: -1 is Row12_Negative and -1000 is Row15_Negative.
        return "Row" + std::to_string(info.index) + "_" +
               (info.param.row < 0 ? std::string("Negative") : std::to_string(info.param.row));
    });

TEST(EnglishLanguageTable, rowNinetyNineIsThirtyThreeCharactersWithStraightQuotes) {
    const QString text = LanguageTable::Of(Language::English).Text(99);
    // The 33 characters include both quotes around click., and they must be straight ASCII quotes,
    // not typographic ones.
    EXPECT_EQ(text.size(), 33);
    EXPECT_EQ(text.count(u'"'), 2);
}

TEST(EnglishLanguageTable, noRowIsEmpty) {
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (int row = 0; row < LanguageRowCount; ++row) {
        EXPECT_FALSE(english.Text(row).isEmpty()) << row;
    }
}

TEST(CurrentLanguageTable, isEmptyUntilATableIsSelected) {
    CurrentLanguageTable current;
    EXPECT_FALSE(current.Table().Exists());
    EXPECT_EQ(current.LanguageText(13), QString());
    current.Select(Language::English);
    EXPECT_EQ(current.LanguageText(13), "Click");
}

TEST(LanguageTable, aLanguageWithoutRowsGivesEmptyTexts) {
    const LanguageTable none;
    EXPECT_FALSE(none.Exists());
    EXPECT_EQ(none.Text(0), QString());
}

} // namespace
} // namespace wgmouse
