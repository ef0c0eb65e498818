/*
 * Checks the table that names keys by virtual-key number and the two conversions built on it. One
 * goes from a virtual key plus an extended flag to a name and key code, and the other from a key
 * code back to a virtual key. The round-trip test ties the two directions together. ActionText is
 * then checked for the text it gives a record in each dialog mode. Combination builds those
 * records by setting flags, building steps, and only then setting the no-modifiers flag.
 */
#include "macros/key_names.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>
#include <set>

namespace wgmouse {
namespace {

using testing::DescriptionName;
using enum KeyExtension;

// Rows with code 0 are placeholders. Each nonzero code appears once and stays below MouseLeft, so
// mouse codes never get a keyboard row. Every row, placeholders included, must have a name.
TEST(KeyNameTable, everyKeyCodeHasExactlyOneRow) {
    std::set<KeyCode> codes;
    int keyedRows = 0;
    for (const KeyNameRow& row : KeyNameTable) {
        if (row.code != 0) {
            ++keyedRows;
            EXPECT_TRUE(codes.insert(row.code).second) << row.name;
            EXPECT_LT(row.code, KeyCodes::MouseLeft) << row.name;
        }
        EXPECT_FALSE(row.name.empty());
    }
    // Every key of the numbering except the keypad Enter, which shares Enter's row.
    EXPECT_EQ(keyedRows, 121);
    EXPECT_EQ(codes.count(KeyCodes::KeypadEnter), 0u);
}

// The table is indexed by virtual-key number, so rows at 0x07 and 0xFF exist. Keys without a code
// of their own keep a virtual-key or function-key name, and 64 rows are named only by their
// hexadecimal number.
TEST(KeyNameTable, rowsWithoutAKeyCarryPlaceholderNames) {
    EXPECT_EQ(KeyNameTable[0x07].name, "0x07");
    EXPECT_EQ(KeyNameTable[0x0C].name, "VK_CLEAR");
    EXPECT_EQ(KeyNameTable[0x10].name, "VK_SHIFT");
    EXPECT_EQ(KeyNameTable[0x19].name, "VK_HANJA/VK_KANJI");
    EXPECT_EQ(KeyNameTable[0x7C].name, "F13");
    EXPECT_EQ(KeyNameTable[0x87].name, "F24");
    EXPECT_EQ(KeyNameTable[0xFF].name, "0xFF");
    int hexadecimalRows = 0;
    for (const KeyNameRow& row : KeyNameTable) {
        hexadecimalRows += row.name.starts_with("0x") ? 1 : 0;
    }
    EXPECT_EQ(hexadecimalRows, 64);
}

struct VkCase {
    const char* description;
    std::uint32_t virtualKey;
    KeyExtension extension;
    const char* name;
    KeyCode code;
};

class VkToKeyNameTest : public ::testing::TestWithParam<VkCase> {};

// The name and code are checked together, so a row that names a key but has no code, such as
// generic Shift, shows up as code 0.
TEST_P(VkToKeyNameTest, namesAndCodesTheKey) {
    const VkCase& row = GetParam();
    const KeyName key = VkToKeyName(row.virtualKey, row.extension);
    EXPECT_EQ(key.name, QString::fromLatin1(row.name));
    EXPECT_EQ(key.code, row.code);
}

// The same virtual key means different keys depending on the extended flag. 0x25 extended is the
// Left arrow (0x3C), while plain it is keypad 4 (0x61). Enter extended is keypad Enter. Virtual
// keys of 256 and above fall outside the table and give an empty name and code 0, even at
// 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Keys, VkToKeyNameTest,
    ::testing::Values(VkCase{"extended Left is the arrow key", 0x25, Extended, "Left", 0x3C},
                      VkCase{"plain Left is keypad 4", 0x25, Normal, "NPAD 4", 0x61},
                      VkCase{"extended Enter is the keypad Enter", 0x0D, Extended, "NPAD Enter",
                             0x6C},
                      VkCase{"plain Enter", 0x0D, Normal, "Enter", 0x32},
                      VkCase{"plain Clear is keypad 5", 0x0C, Normal, "NPAD 5", 0x62},
                      VkCase{"extended Clear keeps its placeholder", 0x0C, Extended, "VK_CLEAR", 0},
                      VkCase{"plain Insert is keypad 0", 0x2D, Normal, "NPAD 0", 0x5D},
                      VkCase{"plain Delete is the keypad point", 0x2E, Normal, "NPAD .", 0x69},
                      VkCase{"extended PageUp", 0x21, Extended, "PageUp", 0x42},
                      VkCase{"generic Shift has no code", 0x10, Normal, "VK_SHIFT", 0},
                      VkCase{"generic Shift extended has no code", 0x10, Extended, "VK_SHIFT", 0},
                      VkCase{"left Shift", 0xA0, Normal, "L-SHIFT", 0x81},
                      VkCase{"grave and tilde", 0xC0, Normal, "`~", 0x1B},
                      VkCase{"backslash and bar", 0xDC, Normal, "\\|", 0x2D},
                      VkCase{"apostrophe and quote", 0xDE, Normal, "'\"", 0x30},
                      VkCase{"digit zero", 0x30, Normal, "0", 0x25},
                      VkCase{"keypad minus", 0x6D, Normal, "NPAD -", 0x6A},
                      VkCase{"past the table", 256, Normal, "", 0},
                      VkCase{"far past the table", 0xFFFFFFFF, Extended, "", 0}),
    DescriptionName());

// The reverse conversion restores the extended flag. Code 0x3C goes back to 0x25 extended, 0x61 to
// 0x64 plain rather than 0x25, and keypad Enter to 0x0D extended.
TEST(KeyCodeToVk, navigationKeysAreExtendedAndKeypadKeysAreNot) {
    EXPECT_EQ(KeyCodeToVk(0x3C), (VirtualKey{0x25, Extended}));
    EXPECT_EQ(KeyCodeToVk(0x61), (VirtualKey{0x64, Normal}));
    EXPECT_EQ(KeyCodeToVk(0x6C), (VirtualKey{0x0D, Extended}));
    EXPECT_EQ(KeyCodeToVk(0x32), (VirtualKey{0x0D, Normal}));
    EXPECT_EQ(KeyCodeName(0x3C), "Left");
    EXPECT_EQ(KeyCodeName(0x61), "NPAD 4");
}

// Codes in this list map to no key, so KeyCodeToVk gives no value and KeyCodeName gives an empty
// string rather than a placeholder.
TEST(KeyCodeToVk, codesWithoutAKeyAreNotFound) {
    for (const KeyCode code :
         {0x00, 0x28, 0x31, 0x33, 0x37, 0x38, 0x55, 0x5B, 0x87, 0x8B, 0x8C, 0x8D, 0x8E, 0xFF}) {
        EXPECT_FALSE(KeyCodeToVk(static_cast<KeyCode>(code)).has_value()) << code;
        EXPECT_TRUE(KeyCodeName(static_cast<KeyCode>(code)).isEmpty()) << code;
    }
}

// 122 keys come back: the 121 keyed table rows plus keypad Enter. Keypad Enter has no row of its
// own but is reached through Enter's virtual key with the extended flag. Each key must convert
// back to its own code and a non-empty name.
TEST(KeyCodeToVk, everyKeyRoundTripsToItsOwnCodeAndName) {
    int keys = 0;
    for (int code = 1; code < KeyCodes::FirstInvalid; ++code) {
        const std::optional<VirtualKey> key = KeyCodeToVk(static_cast<KeyCode>(code));
        if (!key) {
            continue;
        }
        ++keys;
        const KeyName name = VkToKeyName(key->code, key->extension);
        EXPECT_EQ(name.code, code) << code;
        EXPECT_FALSE(name.name.isEmpty()) << code;
    }
    EXPECT_EQ(keys, 122);
}

// The steps are built before the no-modifiers flag is written, so they come from the modifier
// flags alone. The flag then only affects how the record is read afterwards.
ActionRecord Combination(bool noModifiers, std::array<bool, ModifierCount> modifiers, KeyCode key) {
    ActionRecord record;
    for (int modifier = 0; modifier < ModifierCount; ++modifier) {
        record.SetModifier(static_cast<Modifier>(modifier),
                           modifiers[static_cast<std::size_t>(modifier)]);
    }
    BuildCombinationSteps(record, key);
    record.SetNoModifiers(noModifiers);
    return record;
}

struct ComboTextCase {
    const char* description;
    ActionRecord record;
    const char* text;
};

class ComboTextTest : public ::testing::TestWithParam<ComboTextCase> {};

// Modifiers are joined with '+' in Ctrl, Shift, Alt, Win order, followed by the key's name. A key
// without a name (MouseLeft here) is dropped along with its plus sign. No flags and no key give an
// empty string.
TEST_P(ComboTextTest, joinsModifiersAndKeyWithPlus) {
    ActionRecord record = GetParam().record;
    EXPECT_EQ(ActionText(DialogMode::Combo, record), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ComboTextTest,
    ::testing::Values(
        ComboTextCase{"Ctrl and Shift with A",
                      Combination(false, {true, true, false, false}, KeyCodes::A), "Ctrl+Shift+A"},
        ComboTextCase{"no modifiers with A",
                      Combination(true, {false, false, false, false}, KeyCodes::A), "A"},
        ComboTextCase{"Alt alone", Combination(false, {false, false, true, false}, 0), "Alt"},
        ComboTextCase{"nothing", Combination(false, {false, false, false, false}, 0), ""},
        ComboTextCase{"all four with F4",
                      Combination(false, {true, true, true, true}, KeyCodes::F4),
                      "Ctrl+Shift+Alt+Win+F4"},
        ComboTextCase{"the navigation Left by its own name",
                      Combination(false, {true, false, false, false}, KeyCodes::Left), "Ctrl+Left"},
        ComboTextCase{"a key without a name is left out",
                      Combination(false, {true, false, false, false}, KeyCodes::MouseLeft),
                      "Ctrl"}),
    DescriptionName());

TEST(ActionText, noModifiersHidesModifierFlagsAndShowsOnlyTheKey) {
    // Win is flagged, but the steps hold the key alone as "no modifiers" asks.
    ActionRecord record = Combination(true, {false, false, false, false}, KeyCodes::Letter('Q'));
    record.SetModifier(Modifier::Win, true);
    EXPECT_EQ(ActionText(DialogMode::Combo, record), "Q");
}

// In FireClick mode only singleCode matters. Keypad Enter has a name, while 0 and MouseRight have
// none and give empty text.
TEST(ActionText, singleKeyModeNamesTheSingleCode) {
    ActionRecord record;
    record.functionPart.singleCode = KeyCodes::KeypadEnter;
    EXPECT_EQ(ActionText(DialogMode::FireClick, record), "NPAD Enter");
    record.functionPart.singleCode = 0;
    EXPECT_EQ(ActionText(DialogMode::FireClick, record), "");
    record.functionPart.singleCode = KeyCodes::MouseRight;
    EXPECT_EQ(ActionText(DialogMode::FireClick, record), "");
}

// Filling all 32 name bytes with 0x41 makes sixteen units of U+4141. Both macro modes show fifteen
// of them and zero unit 15 in the record, as DisplayName does.
TEST(ActionText, macroModesShowFifteenCharactersAndCutTheRecord) {
    for (const DialogMode mode : {DialogMode::MacroManager, DialogMode::SelectMacro}) {
        ActionRecord record;
        auto& bytes = record.name.bytes;
        std::fill(bytes.begin(), bytes.end(), 0x41); // 16 units of U+4141
        EXPECT_EQ(ActionText(mode, record), QString(15, QChar(0x4141)));
        EXPECT_EQ(record.name.Unit(15), 0);
    }
}

// Mode value 4 is none of the modes handled, so even a valid Ctrl+A record yields empty text.
TEST(ActionText, anUnknownModeGivesNoText) {
    ActionRecord record = Combination(false, {true, false, false, false}, KeyCodes::A);
    EXPECT_EQ(ActionText(static_cast<DialogMode>(4), record), "");
}

} // namespace
} // namespace wgmouse
