/*
 * Checks two helpers of the file dialogs against tables of cases, each row run under SCOPED_TRACE
 * so a failure names its sentence. QtNameFilters reads a string of alternating descriptions and
 * patterns split by '|' and turns each pair into a Qt name filter "description (patterns)". The
 * ';'-separated patterns are trimmed, empty ones dropped, and the rest joined by spaces. A
 * description left with no pattern is dropped. WithDefaultExtension adds an extension, given with
 * or without its dot, only when the file name itself has none.
 */
#include "platform/dialogs/file_filter.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// One row: sentence names the case, filter is the input string, and nameFilters is the list
// QtNameFilters must return for it.
struct FilterCase {
    const char* sentence;
    QString filter;
    QStringList nameFilters;
};

TEST(QtNameFilters, pairsOfDescriptionAndPatternsBecomeNameFilters) {
    // For example, "Pictures| *.bmp ;;*.jpg" trims " *.bmp " to "*.bmp", drops the empty pattern
    // between the two ';', and gives "Pictures (*.bmp *.jpg)". An empty QString gives an empty
    // list.
    const FilterCase cases[] = {
        {"the profile filter",
         QStringLiteral("Gaming Mouse Profile|*.pro"),
         {QStringLiteral("Gaming Mouse Profile (*.pro)")}},
        {"two pairs, several patterns",
         QStringLiteral("Pictures|*.bmp;*.jpg|All files|*.*"),
         {QStringLiteral("Pictures (*.bmp *.jpg)"), QStringLiteral("All files (*.*)")}},
        {"blanks around patterns and an empty pattern",
         QStringLiteral("Pictures| *.bmp ;;*.jpg"),
         {QStringLiteral("Pictures (*.bmp *.jpg)")}},
        {"a description without patterns is dropped",
         QStringLiteral("Profiles|*.pro|Lonely"),
         {QStringLiteral("Profiles (*.pro)")}},
        {"a description with only blanks as patterns is dropped",
         QStringLiteral("Nothing| ; |Profiles|*.pro"),
         {QStringLiteral("Profiles (*.pro)")}},
        {"no filter at all", QString(), {}},
    };
    // Every row is checked even after one fails, because EXPECT_EQ does not stop the loop.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.sentence);
        EXPECT_EQ(QtNameFilters(example.filter), example.nameFilters);
    }
}

// One row: path and extension are the inputs, and result is the path WithDefaultExtension must
// return.
struct ExtensionCase {
    const char* sentence;
    QString path;
    QString extension;
    QString result;
};

// Only the last path part counts, so the dot in "u.v" leaves "mine" bare and it becomes
// "mine.pro". An empty extension changes nothing, and an empty path stays empty rather than
// becoming ".pro".
TEST(WithDefaultExtension, isAddedOnlyToANameWithoutExtension) {
    const ExtensionCase cases[] = {
        {"a bare name gets it", QStringLiteral("/home/u/mine"), QStringLiteral(".pro"),
         QStringLiteral("/home/u/mine.pro")},
        {"given without a dot", QStringLiteral("/home/u/mine"), QStringLiteral("pro"),
         QStringLiteral("/home/u/mine.pro")},
        {"a name with the extension keeps it", QStringLiteral("/home/u/mine.pro"),
         QStringLiteral(".pro"), QStringLiteral("/home/u/mine.pro")},
        {"a name with another extension keeps that", QStringLiteral("/home/u/mine.bak"),
         QStringLiteral(".pro"), QStringLiteral("/home/u/mine.bak")},
        {"a dot in a folder name does not count", QStringLiteral("/home/u.v/mine"),
         QStringLiteral(".pro"), QStringLiteral("/home/u.v/mine.pro")},
        {"no default extension", QStringLiteral("/home/u/mine"), QString(),
         QStringLiteral("/home/u/mine")},
        {"no name", QString(), QStringLiteral(".pro"), QString()},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.sentence);
        EXPECT_EQ(WithDefaultExtension(example.path, example.extension), example.result);
    }
}

} // namespace
} // namespace wgmouse
