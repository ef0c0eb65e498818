/*
 * Tests the command-line parser and the help and version texts. ParseCommandLine first removes
 * every argument that starts with two dashes. It sets a flag for --help, --version or --simulate
 * and keeps any other such argument in unknownOptions, and only the arguments left over decide the
 * start word.
 */
#include "qt_printers.h"
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// sentence names the case in the trace; startWord is the expected result.
struct CommandLineCase {
    const char* sentence;
    QStringList arguments;
    StartWord startWord;
};

// A start word is set only when exactly one argument remains after options are removed, and it
// matches Hide or Destroy in exact case with no blanks. Two leftovers give None, even two Hide. A
// single dash does not mark an option, so -v stays as a second argument.
TEST(ParseCommandLine, onlyASingleExactWordCounts) {
    const CommandLineCase cases[] = {
        {"no argument starts normally", {}, StartWord::None},
        {"Destroy ends the running copy", {QStringLiteral("Destroy")}, StartWord::Destroy},
        {"Hide keeps the window closed", {QStringLiteral("Hide")}, StartWord::Hide},
        {"hide in lower case is ignored", {QStringLiteral("hide")}, StartWord::None},
        {"DESTROY in upper case is ignored", {QStringLiteral("DESTROY")}, StartWord::None},
        {"an unknown word is ignored", {QStringLiteral("Show")}, StartWord::None},
        {"two arguments are both ignored",
         {QStringLiteral("Hide"), QStringLiteral("Hide")},
         StartWord::None},
        {"Destroy with another word is ignored",
         {QStringLiteral("Destroy"), QStringLiteral("x")},
         StartWord::None},
        {"our options are removed before counting",
         {QStringLiteral("--simulate"), QStringLiteral("Hide")},
         StartWord::Hide},
        {"unknown options are removed as well",
         {QStringLiteral("Destroy"), QStringLiteral("--later")},
         StartWord::Destroy},
        {"a single dash is an ordinary argument",
         {QStringLiteral("-v"), QStringLiteral("Hide")},
         StartWord::None},
        {"surrounding blanks make another word", {QStringLiteral(" Hide")}, StartWord::None},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.sentence);
        EXPECT_EQ(ParseCommandLine(example.arguments).startWord, example.startWord);
    }
}

// Options are found at any position and in any order, and removing them leaves Hide as the single
// argument.
TEST(ParseCommandLine, ownOptionsAreRecognisedAnywhere) {
    const CommandLine parsed =
        ParseCommandLine({QStringLiteral("--version"), QStringLiteral("Hide"),
                          QStringLiteral("--simulate"), QStringLiteral("--help")});
    EXPECT_TRUE(parsed.helpRequested);
    EXPECT_TRUE(parsed.versionRequested);
    EXPECT_TRUE(parsed.simulate);
    EXPECT_TRUE(parsed.unknownOptions.isEmpty());
    EXPECT_EQ(parsed.startWord, StartWord::Hide);
}

TEST(ParseCommandLine, withoutOptionsNothingIsRequested) {
    const CommandLine parsed = ParseCommandLine({QStringLiteral("Hide")});
    EXPECT_FALSE(parsed.helpRequested);
    EXPECT_FALSE(parsed.versionRequested);
    EXPECT_FALSE(parsed.simulate);
}

// Matching is exact and case-sensitive. A misspelt option, a bare -- and --HELP are all kept in
// their given order and set no flag.
TEST(ParseCommandLine, unknownOptionsAreKeptForAWarning) {
    const CommandLine parsed = ParseCommandLine(
        {QStringLiteral("--simulat"), QStringLiteral("--"), QStringLiteral("--HELP")});
    EXPECT_EQ(parsed.unknownOptions, (QStringList{QStringLiteral("--simulat"), QStringLiteral("--"),
                                                  QStringLiteral("--HELP")}));
    EXPECT_FALSE(parsed.simulate);
    EXPECT_FALSE(parsed.helpRequested);
}

// The program name passed in must appear, along with both start words and all three options.
TEST(UsageText, namesTheProgramAndEveryArgument) {
    const QString usage = UsageText(QStringLiteral("wgmouse"));
    for (const char* word : {"wgmouse", "Hide", "Destroy", "--simulate", "--help", "--version"}) {
        EXPECT_TRUE(usage.contains(QLatin1String(word))) << word;
    }
}

// Only the form is checked: the program name, a blank, then a version containing a dot.
TEST(VersionText, carriesTheProjectVersion) {
    EXPECT_TRUE(VersionText().startsWith(QStringLiteral("wgmouse ")));
    EXPECT_TRUE(VersionText().contains(u'.'));
}

} // namespace
} // namespace wgmouse
