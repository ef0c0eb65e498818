/*
 * Checks the Simplified and Traditional Chinese tables row by row against the English table. Each
 * test walks both entries of ChineseTables under SCOPED_TRACE, so a failure names the table.
 * LatinTexts marks the rows that must match English exactly. Every other row must hold at least
 * one CJK ideograph and differ from English. No row other than the language name may contain a
 * character from the other script's list.
 */
#include "qt_printers.h"
#include "window_parts/language_table.h"

#include <gtest/gtest.h>
#include <set>

namespace wgmouse {
namespace {

// Rows that read the same in every language: key names, "Windows" and the DPI
// step captions.
const std::set<TextId> LatinTexts = {TextId::WindowsMenu, TextId::DpiUp,      TextId::DpiDown,
                                     TextId::Home,        TextId::WindowsKey, TextId::ControlKey,
                                     TextId::AltKey,      TextId::ShiftKey,   TextId::Dpi};

// One language under test: its trace name, the language to load, and the text its LanguageName row
// must read.
struct ChineseTable {
    const char* name;
    Language language;
    QString ownName;
    // Characters of the other script that must not slip in.
    QString foreignCharacters;
};

// Each entry's foreign list holds the characters of the other table's script, so the two lists
// mirror each other.
const ChineseTable ChineseTables[] = {
    {"Simplified Chinese", Language::SimplifiedChinese, QStringLiteral("中文(简体)"),
     QStringLiteral("鍵設錄複開擇刪電標單數時間遲關閉體")},
    {"Traditional Chinese", Language::TraditionalChinese, QStringLiteral("中文(繁體)"),
     QStringLiteral("键设录复开择删电标单数时间迟关闭体")},
};

// Looks only at the CJK Unified Ideographs block, U+4E00 to U+9FFF; punctuation, Latin letters and
// other blocks count as non-Chinese.
bool HasChineseCharacter(const QString& text) {
    for (QChar character : text) {
        if (character.unicode() >= 0x4E00 && character.unicode() <= 0x9FFF) {
            return true;
        }
    }
    return false;
}

TEST(ChineseLanguageTables, everyRowIsFilled) {
    for (const auto& chinese : ChineseTables) {
        SCOPED_TRACE(chinese.name);
        const LanguageTable table = LanguageTable::Of(chinese.language);
        // ASSERT stops this table's checks at once if it fails to load, since every row read below
        // would then be empty.
        ASSERT_TRUE(table.Exists());
        for (int row = 0; row < LanguageRowCount; ++row) {
            EXPECT_FALSE(table.RowText(row).isEmpty()) << "row " << row;
        }
        // LanguageRowCount is one past the last row, so reading it must give empty text rather
        // than wrap or fail.
        EXPECT_TRUE(table.RowText(LanguageRowCount).isEmpty());
    }
}

TEST(ChineseLanguageTables, latinRowsStayAsInEnglish) {
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (const auto& chinese : ChineseTables) {
        SCOPED_TRACE(chinese.name);
        const LanguageTable table = LanguageTable::Of(chinese.language);
        for (const TextId text : LatinTexts) {
            // The row number is streamed so a failure points to the row, since TextId values are
            // row indexes.
            EXPECT_EQ(table.Text(text), english.Text(text)) << "row " << static_cast<int>(text);
        }
    }
}

TEST(ChineseLanguageTables, everyOtherRowIsTranslated) {
    const LanguageTable english = LanguageTable::Of(Language::English);
    for (const auto& chinese : ChineseTables) {
        SCOPED_TRACE(chinese.name);
        const LanguageTable table = LanguageTable::Of(chinese.language);
        for (int row = 0; row < LanguageRowCount; ++row) {
            // Rows in LatinTexts are skipped here because the test above requires them to stay
            // equal to English.
            if (!LatinTexts.contains(static_cast<TextId>(row))) {
                EXPECT_TRUE(HasChineseCharacter(table.RowText(row))) << "row " << row;
                EXPECT_NE(table.RowText(row), english.RowText(row)) << "row " << row;
            }
        }
    }
}

TEST(ChineseLanguageTables, eachTableNamesItsOwnLanguage) {
    EXPECT_EQ(LanguageTable::Of(Language::English).Text(TextId::LanguageName),
              QStringLiteral("English"));
    for (const auto& chinese : ChineseTables) {
        EXPECT_EQ(LanguageTable::Of(chinese.language).Text(TextId::LanguageName), chinese.ownName);
    }
}

TEST(ChineseLanguageTables, eachTableKeepsToItsOwnScript) {
    for (const auto& chinese : ChineseTables) {
        SCOPED_TRACE(chinese.name);
        const LanguageTable table = LanguageTable::Of(chinese.language);
        for (int row = 0; row < LanguageRowCount; ++row) {
            // The language-name row is left out of the script check.
            if (static_cast<TextId>(row) == TextId::LanguageName) {
                continue;
            }
            for (QChar foreign : chinese.foreignCharacters) {
                EXPECT_FALSE(table.RowText(row).contains(foreign))
                    << "row " << row << " holds " << QString(foreign).toStdString();
            }
        }
    }
}

TEST(ChineseLanguageTables, rowsThatJoinOtherTextKeepTheirLeadingSpace) {
    // It follows a button name ("LB" + " Click").
    for (const auto& chinese : ChineseTables) {
        // A missing leading space would run the suffix straight into the button name it is
        // appended to.
        EXPECT_TRUE(LanguageTable::Of(chinese.language).Text(TextId::ClickSuffix).startsWith(u' '))
            << chinese.name;
    }
}

} // namespace
} // namespace wgmouse
