/*
 * IniFile reads and writes a file on disk at each call, and IniText parses the same kind of
 * content in memory. Both are checked against one table of read cases so they agree: names ignore
 * letter case, values are trimmed and lose one pair of quotes, and the last repeated key wins.
 * Writes keep comments and line order, write '\n' line ends without a byte-order mark, and close
 * unclosed headers. Each write rereads the file, so edits made by others between calls are kept.
 * IniFile opened with Access::ReadOnly refuses every kind of write and creates nothing. Saved text
 * read back gives the same bytes when saved again.
 */
#include "platform/files/ini_file.h"
#include "platform/files/ini_text.h"
#include "platform/files_test_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::TemporaryFolder;

// A missing file, a missing section and a missing key in a section that exists all give the
// default passed in.
TEST(IniFile, aMissingFileSectionOrKeyGivesTheDefault) {
    TemporaryFolder folder;
    const IniFile missing(folder.Path("config.ini"));
    EXPECT_EQ(missing.ReadString("Setting", "VID", "fallback"), "fallback");
    folder.WriteFile("config.ini", "[Other]\nVID=1\n");
    const IniFile ini(folder.Path("config.ini"));
    EXPECT_EQ(ini.ReadString("Setting", "VID", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("Other", "PID", "fallback"), "fallback");
}

// One read case: the file content, the section and key asked for, and the value expected, with
// description naming the case.
struct ReadCase {
    const char* description;
    const char* content;
    const char* section;
    const char* key;
    const char* expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// "<default>" is passed as the default, so a missing key shows up as that text while an empty
// value reads as "".
TEST_P(IniReadTest, readsValuesTheWayTheWindowsReaderDoes) {
    const ReadCase& row = GetParam();
    TemporaryFolder folder;
    folder.WriteFile("config.ini", row.content);
    EXPECT_EQ(IniFile(folder.Path("config.ini")).ReadString(row.section, row.key, "<default>"),
              QString::fromUtf8(row.expected))
        << row.description;
}

// IniText::Parse must accept every content in the table, then give the same answer as the file
// reader.
TEST_P(IniReadTest, readsTheSameFromTheTextInMemory) {
    const ReadCase& row = GetParam();
    const std::optional<IniText> text = IniText::Parse(row.content);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->ReadString(row.section, row.key, "<default>"), QString::fromUtf8(row.expected))
        << row.description;
}

// The cases include CRLF line ends, a leading byte-order mark, a ';' comment line that hides its
// key, a repeated section whose keys are merged, and names over 128 bytes in both section and key.
INSTANTIATE_TEST_SUITE_P(
    Values, IniReadTest,
    ::testing::Values(
        ReadCase{"plain value", "[Setting]\nVID=1209\n", "Setting", "VID", "1209"},
        ReadCase{"names ignore letter case", "[setting]\nvid=1209\n", "SETTING", "Vid", "1209"},
        ReadCase{"spaces around the value are dropped", "[Setting]\nWWW =  http://a/b  \n",
                 "Setting", "WWW", "http://a/b"},
        ReadCase{"one pair of quotes is dropped", "[Setting]\nHelp=\"http://a\"\n", "Setting",
                 "Help", "http://a"},
        ReadCase{"an empty value is empty, not the default", "[Setting]\nLanguage=\n", "Setting",
                 "Language", ""},
        ReadCase{"Windows line ends", "[Setting]\r\nPID=0001\r\n", "Setting", "PID", "0001"},
        ReadCase{"a byte-order mark is skipped", "\xEF\xBB\xBF[Setting]\nDPI=3\n", "Setting", "DPI",
                 "3"},
        ReadCase{"UTF-8 text", "[Setting]\nWWW=http://例え.jp/\n", "Setting", "WWW",
                 "http://例え.jp/"},
        ReadCase{"a repeated key reads its last line", "[Setting]\nDPI=1\nDPI=2\n", "Setting",
                 "DPI", "2"},
        ReadCase{"a repeated section adds its keys",
                 "[Setting]\nVID=1\n[Other]\n[Setting]\nPID=2\n", "Setting", "PID", "2"},
        ReadCase{"a comment line is no key", "[Setting]\n;DPI=1\n", "Setting", "DPI", "<default>"},
        ReadCase{"UTF-8 section and key names", "[Réglage]\nClé=5\n", "réglage", "Clé", "5"},
        ReadCase{"names longer than 128 bytes",
                 "[Looooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"
                 "ooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooongName]"
                 "\nLoooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"
                 "oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooongName=7\n",
                 "Loooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"
                 "oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooongName",
                 "Loooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooooo"
                 "oooooooooooooooooooooooooooooooooooooooooooooooooooooooooooongName",
                 "7"}),
    testing::DescriptionName());

// A missing file is created holding exactly one header line and one key line, each ending with
// '\n'.
TEST(IniFile, writeCreatesTheFileAsKeyEqualsValueLines) {
    TemporaryFolder folder;
    const IniFile ini(folder.Path("currentDpi.ini"));
    ASSERT_TRUE(ini.WriteString("Setting", "DPI", "-1"));
    EXPECT_EQ(folder.ReadFile("currentDpi.ini"), QByteArray("[Setting]\nDPI=-1\n"));
}

// "vid" matches VID regardless of case, so the line is updated in place and keeps its spelling
// "VID". The new key Language is added at the end of its own section, before [Other].
TEST(IniFile, writeKeepsOrderCommentsAndOtherKeys) {
    TemporaryFolder folder;
    folder.WriteFile("config.ini",
                     "; shipped settings\n[Setting]\nVID=1209\nPID=0001\n\n[Other]\nx=1\n");
    const IniFile ini(folder.Path("config.ini"));
    ASSERT_TRUE(ini.WriteString("setting", "vid", "ABCD"));
    ASSERT_TRUE(ini.WriteString("Setting", "Language", "-1"));
    // SimpleIni may change blank lines between sections; every other line stays.
    QStringList lines = QString::fromUtf8(*folder.ReadFile("config.ini")).split(u'\n');
    // Blank lines are removed before comparing, because the exact blank lines between sections may
    // change.
    lines.removeAll(QString());
    EXPECT_EQ(lines.join(u'|').toStdString(),
              "; shipped settings|[Setting]|VID=ABCD|PID=0001|Language=-1|[Other]|x=1");
    EXPECT_EQ(ini.ReadString("Setting", "VID"), "ABCD");
}

TEST(IniFile, writeDoesNotAddAByteOrderMark) {
    TemporaryFolder folder;
    const IniFile ini(folder.Path("config.ini"));
    ASSERT_TRUE(ini.WriteString("Setting", "WWW", QStringLiteral("https://例え.jp/")));
    const QByteArray content = *folder.ReadFile("config.ini");
    EXPECT_FALSE(content.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(ini.ReadString("Setting", "WWW"), QStringLiteral("https://例え.jp/"));
}

// A folder at the file's path cannot be read, so the write fails and the folder is left in place.
TEST(IniFile, aFileThatCannotBeReadIsNotOverwritten) {
    TemporaryFolder folder;
    QDir().mkpath(folder.Path("config.ini"));
    const IniFile ini(folder.Path("config.ini"));
    EXPECT_FALSE(ini.WriteString("Setting", "DPI", "1"));
    EXPECT_TRUE(QFileInfo(folder.Path("config.ini")).isDir());
}

TEST(IniFile, aReadOnlyViewRefusesEveryWriteAndLeavesTheFiles) {
    TemporaryFolder folder;
    const QByteArray content("[Setting]\nDPI=1\n");
    folder.WriteFile("config.ini", content);
    const std::optional<IniText> text = IniText::Parse("[Setting]\nDPI=2\n");
    ASSERT_TRUE(text.has_value());
    // The three kinds of write: one key, several keys in one section, and a whole IniText.
    const std::function<bool(const IniFile&)> writes[] = {
        [](const IniFile& ini) { return ini.WriteString("Setting", "DPI", "2"); },
        [](const IniFile& ini) {
            return ini.WriteStrings("Setting", {{"DPI", "2"}, {"X", "3"}});
        },
        [&](const IniFile& ini) { return ini.WriteText(*text); },
    };
    // Each write kind is tried on an existing file and on a missing one; the first must keep its
    // bytes and the second must not be created.
    for (const auto& write : writes) {
        EXPECT_FALSE(write(IniFile(folder.Path("config.ini"), IniFile::Access::ReadOnly)));
        EXPECT_EQ(folder.ReadFile("config.ini"), content);
        EXPECT_FALSE(write(IniFile(folder.Path("missing.ini"), IniFile::Access::ReadOnly)));
        EXPECT_FALSE(folder.Exists("missing.ini"));
    }
    EXPECT_EQ(folder.Entries(), QStringList{"config.ini"});
}

// Two objects on the same path share no cached state, so the reader sees each write as soon as
// WriteString returns.
TEST(IniFile, eachWriteReachesTheFileAtOnce) {
    TemporaryFolder folder;
    const IniFile writer(folder.Path("config.ini"));
    const IniFile reader(folder.Path("config.ini"));
    ASSERT_TRUE(writer.WriteString("Setting", "CurrentProfile", "3"));
    EXPECT_EQ(reader.ReadString("Setting", "CurrentProfile"), "3");
    // An edit made by someone else between calls is seen and kept.
    folder.WriteFile("config.ini", "[Setting]\nCurrentProfile=4\nOnline=x\n");
    // The file was rewritten by someone else since the last write; writing another key keeps
    // CurrentProfile=4 and Online=x instead of restoring what the writer saw before.
    ASSERT_TRUE(writer.WriteString("Setting", "DPI Indicator", "1"));
    EXPECT_EQ(reader.ReadString("Setting", "CurrentProfile"), "4");
    EXPECT_EQ(reader.ReadString("Setting", "Online"), "x");
}

TEST(IniFile, anUnclosedSectionHeaderEndsAtItsLineAndIsClosedOnSave) {
    TemporaryFolder folder;
    // "[Setting" lacks its ']', and "[Other \r" has a trailing blank before the CR; each header
    // ends at its own line.
    folder.WriteFile("config.ini", "\xEF\xBB\xBF[Setting\nVID=1209\n[Other \r\nx=1\n");
    const IniFile ini(folder.Path("config.ini"));
    EXPECT_EQ(ini.ReadString("Setting", "VID"), "1209");
    EXPECT_EQ(ini.ReadString("Other", "x"), "1");
    ASSERT_TRUE(ini.WriteString("Setting", "PID", "0001"));
    const QByteArray once = *folder.ReadFile("config.ini");
    // The same write twice must give identical bytes, so closing the headers does not add a line
    // at every save.
    ASSERT_TRUE(ini.WriteString("Setting", "PID", "0001"));
    // Saving again changes nothing: no line is added at each save.
    EXPECT_EQ(folder.ReadFile("config.ini"), once);
    QStringList lines = QString::fromUtf8(once).split(u'\n');
    lines.removeAll(QString());
    EXPECT_EQ(lines.join(u'|').toStdString(), "[Setting]|VID=1209|PID=0001|[Other]|x=1");
}

TEST(IniText, aFirstLineStartingLikeAByteOrderMarkKeepsItsMeaningWhenSaved) {
    // The stray first line is dropped on saving, so the key line comes first.
    std::optional<IniText> text = IniText::Parse("stray\n\xEF\xBB\xBF[A]=1\nB=2\n");
    ASSERT_TRUE(text.has_value());
    const std::optional<QByteArray> written = text->ToBytes();
    ASSERT_TRUE(written.has_value());
    const std::optional<IniText> again = IniText::Parse(*written);
    ASSERT_TRUE(again.has_value());
    // The line that began with the mark bytes stays a key line in the unnamed section after
    // saving, so no section A appears.
    EXPECT_EQ(again->ReadString("A", "B", "<none>"), "<none>");
    EXPECT_EQ(again->ReadString("", "B"), "2");
    // A second save of the reparsed text gives the same bytes.
    EXPECT_EQ(again->ToBytes(), written);
}

TEST(IniText, writesInMemoryWhatTheFileWouldHold) {
    // The original has a byte-order mark and CRLF line ends; the written bytes have neither.
    const QByteArray original("\xEF\xBB\xBF; shipped\r\n[Setting]\r\nVID=1209\r\n");
    std::optional<IniText> text = IniText::Parse(original);
    ASSERT_TRUE(text.has_value());
    // Changed is false after parsing and turns true only after a write.
    EXPECT_FALSE(text->Changed());
    ASSERT_TRUE(text->WriteString("setting", "PID", "0001"));
    EXPECT_TRUE(text->Changed());
    const std::optional<QByteArray> written = text->ToBytes();
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(written->startsWith("; shipped\n")) << written->toStdString();
    EXPECT_TRUE(written->endsWith("[Setting]\nVID=1209\nPID=0001\n")) << written->toStdString();
    EXPECT_FALSE(written->contains('\r'));

    // Writing the same change through IniFile gives the file exactly the bytes ToBytes gave in
    // memory.
    TemporaryFolder folder;
    folder.WriteFile("config.ini", original);
    ASSERT_TRUE(IniFile(folder.Path("config.ini")).WriteString("setting", "PID", "0001"));
    EXPECT_EQ(folder.ReadFile("config.ini"), *written);
}

TEST(IniText, writesUtf8AndLongNamesAndValuesThatReadBack) {
    std::optional<IniText> text = IniText::Parse("");
    ASSERT_TRUE(text.has_value());
    // The names and values run far past 128 bytes (a 200-character name and a 302-character value)
    // and include non-ASCII text.
    const QString longName = QString(200, u'n');
    const QString longValue = QStringLiteral("例え") + QString(300, u'v');
    ASSERT_TRUE(text->WriteString(QStringLiteral("Réglage"), longName, longValue));
    ASSERT_TRUE(text->WriteString(longName, QStringLiteral("Clé"), QStringLiteral("été")));
    const std::optional<QByteArray> written = text->ToBytes();
    ASSERT_TRUE(written.has_value());
    const std::optional<IniText> again = IniText::Parse(*written);
    ASSERT_TRUE(again.has_value());
    // The section is looked up as "réglage" although it was written as "Réglage", so letter case
    // is ignored for non-ASCII letters too.
    EXPECT_EQ(again->ReadString(QStringLiteral("réglage"), longName), longValue);
    EXPECT_EQ(again->ReadString(longName, QStringLiteral("Clé")), QStringLiteral("été"));
}

} // namespace
} // namespace wgmouse
