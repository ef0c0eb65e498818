/*
 * Checks the built-in function templates that FindFunctionTemplate looks up by item name. Tests
 * walk the whole table for uniqueness and shared invariants. They then compare chosen templates
 * against expected bytes: the six header bytes, the full 51-byte image, or the decoded steps of
 * modifier-plus-key shortcuts. Template wraps the lookup, so a missing item fails the test without
 * dereferencing null.
 */
#include "macros/function_templates.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace wgmouse {
namespace {

// Bytes 0 to 5 of a template are kind, function index, single code, slot index, step count and
// step check, in that order.
std::array<std::uint8_t, 6> FirstSixBytes(const FunctionTemplate& function) {
    const auto bytes = BytesOf(function);
    return {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]};
}

// A missing item records a non-fatal failure and returns a static default-constructed template.
// The caller still gets a reference, and its later comparisons fail instead of crashing.
const FunctionTemplate& Template(std::string_view itemName) {
    const FunctionTemplate* function = FindFunctionTemplate(itemName);
    EXPECT_NE(function, nullptr) << itemName;
    static const FunctionTemplate empty;
    return function != nullptr ? *function : empty;
}

// Item names and shared item names go into one set, so any name used twice fails, and function
// indexes must be distinct too. 46 rows give 47 names because one row carries a second, shared
// name.
TEST(FunctionTemplates, fortySixTemplatesWithDistinctItemsAndFunctions) {
    std::set<std::string_view> items;
    std::set<int> functionIndexes;
    for (const FunctionTemplateRow& row : FunctionTemplates()) {
        EXPECT_TRUE(items.insert(row.itemName).second) << row.itemName;
        if (!row.sharedItemName.empty()) {
            EXPECT_TRUE(items.insert(row.sharedItemName).second) << row.sharedItemName;
        }
        EXPECT_TRUE(functionIndexes.insert(row.functionTemplate.functionIndex).second)
            << row.itemName;
    }
    EXPECT_EQ(FunctionTemplates().size(), 46u);
    EXPECT_EQ(items.size(), 47u);
}

// The check byte is the step count XORed with 0x5A: 0 steps give 0x5A, 1 gives 0x5B, 4 give 0x5E
// and 6 give 0x5C. Every slot past stepCount must hold code 0 with its press bit clear.
TEST(FunctionTemplates, everyTemplateIsASlotlessFunctionWithAMatchingCheck) {
    for (const FunctionTemplateRow& row : FunctionTemplates()) {
        const FunctionTemplate& function = row.functionTemplate;
        EXPECT_EQ(function.slotIndex, 0) << row.itemName;
        EXPECT_EQ(function.stepCheck, function.stepCount ^ 0x5A) << row.itemName;
        EXPECT_EQ(function.kind & 0xF0, 0) << row.itemName;
        // One code or a list of steps, never both.
        EXPECT_TRUE(function.singleCode == 0 || function.stepCount == 0) << row.itemName;
        for (int step = function.stepCount; step < MaximumSteps; ++step) {
            EXPECT_EQ(function.stepCodes[static_cast<std::size_t>(step)], 0) << row.itemName;
            EXPECT_FALSE(function.StepPresses(step)) << row.itemName;
        }
    }
}

// Both names resolve to the same pointer, so they share one template object rather than two equal
// copies.
TEST(FunctionTemplates, macroManagementAndMacroSelectShareOneTemplate) {
    EXPECT_EQ(FindFunctionTemplate("MacroManagement"), FindFunctionTemplate("MacroSelect"));
    EXPECT_EQ(FindFunctionTemplate("NoSuchItem"), nullptr);
}

struct FirstBytesCase {
    const char* description;
    std::string_view item;
    std::array<std::uint8_t, 6> firstBytes;
};

class TemplateFirstBytesTest : public ::testing::TestWithParam<FirstBytesCase> {};

// The last byte follows the same count ^ 0x5A rule; for example, Copy with 4 steps has 0x5E.
TEST_P(TemplateFirstBytesTest, kindFunctionCodeSlotCountAndCheck) {
    EXPECT_EQ(FirstSixBytes(Template(GetParam().item)), GetParam().firstBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Items, TemplateFirstBytesTest,
    ::testing::Values(
        FirstBytesCase{"Click", "MouseBtnLeft", {0x00, 0x0D, 0x87, 0, 0, 0x5A}},
        FirstBytesCase{"Right Click", "MouseBtnRight", {0x00, 0x0E, 0x88, 0, 0, 0x5A}},
        FirstBytesCase{"Middle Button", "MouseBtnMid", {0x00, 0x0F, 0x89, 0, 0, 0x5A}},
        FirstBytesCase{"DPI minus", "DpiDec", {0x08, 0x20, 0x00, 0, 0, 0x5A}},
        FirstBytesCase{"DPI plus", "DpiInc", {0x08, 0x1F, 0x00, 0, 0, 0x5A}},
        FirstBytesCase{"Disable", "KeyDisable", {0x08, 0x38, 0x00, 0, 1, 0x5B}},
        FirstBytesCase{"Backward", "MouseBtn4B", {0x00, 0x14, 0x8A, 0, 0, 0x5A}},
        FirstBytesCase{"Forward", "MouseBtn5F", {0x00, 0x15, 0x8B, 0, 0, 0x5A}},
        FirstBytesCase{"Macro", "MacroSelect", {0x07, 0x07, 0x00, 0, 0, 0x5A}},
        FirstBytesCase{"Keyboard keys", "KeyboardRepeat", {0x03, 0x11, 0x00, 0, 0, 0x5A}},
        FirstBytesCase{"Combo Key", "HotKey", {0x02, 0x13, 0x00, 0, 0, 0x5A}},
        FirstBytesCase{"Fire Key", "FireKey", {0x08, 0x04, 0x00, 0, 0, 0x5A}},
        FirstBytesCase{"Media player", "MediaCenter", {0x04, 0x16, 0x7C, 0, 0, 0x5A}},
        FirstBytesCase{"Volume minus", "VolDec", {0x04, 0x1D, 0x76, 0, 0, 0x5A}},
        FirstBytesCase{"WIN", "WindowGUI", {0x05, 0x39, 0x85, 0, 0, 0x5A}},
        FirstBytesCase{"HOME", "ACHome", {0x06, 0x2F, 0x73, 0, 0, 0x5A}},
        FirstBytesCase{"WWW Search", "WindowWebSearch", {0x06, 0x3B, 0x71, 0, 0, 0x5A}},
        FirstBytesCase{"Copy", "Copy", {0x05, 0x24, 0x00, 0, 4, 0x5E}},
        FirstBytesCase{"Maximized", "Max", {0x06, 0x32, 0x00, 0, 6, 0x5C}}),
    [](const auto& info) { return std::string(info.param.item); });

// Whole 51-byte templates for each shape of step list.
struct WholeTemplateCase {
    std::string_view item;
    std::array<std::uint8_t, 11> head; // bytes 0..10: up to and including the press bits
    std::array<std::uint8_t, 6> codes; // the first step codes; the rest are zero
};

class WholeTemplateTest : public ::testing::TestWithParam<WholeTemplateCase> {};

// expected is value-initialized, so every byte not copied from head or codes must be zero. head
// fills bytes 0 to 10 (six header bytes and five press-bit bytes), and the codes start at byte 11.
TEST_P(WholeTemplateTest, matchesByteForByte) {
    const WholeTemplateCase& row = GetParam();
    std::array<std::uint8_t, 51> expected{};
    std::copy(row.head.begin(), row.head.end(), expected.begin());
    std::copy(row.codes.begin(), row.codes.end(), expected.begin() + 11);
    const auto bytes = BytesOf(Template(row.item));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin())) << row.item;
}

// In Copy, the press bits 0b0000'0011 make steps 0 and 1 presses and steps 2 and 3 releases: 0x7F
// and 0x03 go down, then 0x03 and 0x7F come up. Min has six steps with bits 0b0001'0011, so steps
// 0, 1 and 4 press and steps 2, 3 and 5 release. MouseBtnLDBClick presses and releases one code
// twice (0b0101). KeyDisable holds one released step with code 0.
INSTANTIATE_TEST_SUITE_P(
    Items, WholeTemplateTest,
    ::testing::Values(WholeTemplateCase{"Copy",
                                        {0x05, 36, 0, 0, 4, 0x5E, 0b0000'0011, 0, 0, 0, 0},
                                        {0x7F, 0x03, 0x03, 0x7F, 0, 0}},
                      WholeTemplateCase{"CloseWindow",
                                        {0x06, 48, 0, 0, 4, 0x5E, 0b0000'0011, 0, 0, 0, 0},
                                        {0x83, 0x48, 0x48, 0x83, 0, 0}},
                      WholeTemplateCase{"Desktop",
                                        {0x06, 52, 0, 0, 4, 0x5E, 0b0000'0011, 0, 0, 0, 0},
                                        {0x85, 0x04, 0x04, 0x85, 0, 0}},
                      WholeTemplateCase{"Min",
                                        {0x06, 51, 0, 0, 6, 0x5C, 0b0001'0011, 0, 0, 0, 0},
                                        {0x83, 0x39, 0x39, 0x83, 0x0E, 0x0E}},
                      WholeTemplateCase{"MouseBtnLDBClick",
                                        {0x00, 16, 0, 0, 4, 0x5E, 0b0000'0101, 0, 0, 0, 0},
                                        {0x87, 0x87, 0x87, 0x87, 0, 0}},
                      WholeTemplateCase{"KeyDisable",
                                        {0x08, 56, 0, 0, 1, 0x5B, 0, 0, 0, 0, 0},
                                        {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.item); });

struct LetterCase {
    std::string_view item;
    std::uint8_t functionIndex;
    KeyCode modifier;
    KeyCode key;
};

class ModifierWithKeyTest : public ::testing::TestWithParam<LetterCase> {};

// pressBits[0] of 0b0011 marks the first two steps as presses: the modifier goes down, then the
// key, then the key comes up before the modifier. The ASSERT on the count stops the index checks
// from running on a template of another shape.
TEST_P(ModifierWithKeyTest, pressesModifierAndKeyThenReleasesBoth) {
    const LetterCase& row = GetParam();
    const FunctionTemplate& function = Template(row.item);
    EXPECT_EQ(function.functionIndex, row.functionIndex);
    ASSERT_EQ(function.stepCount, 4);
    EXPECT_EQ(function.pressBits[0], 0b0011);
    EXPECT_EQ(function.stepCodes[0], row.modifier);
    EXPECT_EQ(function.stepCodes[1], row.key);
    EXPECT_EQ(function.stepCodes[2], row.key);
    EXPECT_EQ(function.stepCodes[3], row.modifier);
}

// The twelve items share this one pattern and differ only in function index, modifier code and key
// code. The lambda names each instance after its item.
INSTANTIATE_TEST_SUITE_P(
    Items, ModifierWithKeyTest,
    ::testing::Values(LetterCase{"Cut", 37, 0x7F, 0x18}, LetterCase{"New", 38, 0x7F, 0x0E},
                      LetterCase{"Open", 39, 0x7F, 0x0F}, LetterCase{"Paste", 40, 0x7F, 0x16},
                      LetterCase{"Print", 41, 0x7F, 0x10}, LetterCase{"Repeat", 42, 0x7F, 0x19},
                      LetterCase{"Save", 43, 0x7F, 0x13}, LetterCase{"SelectAll", 44, 0x7F, 0x01},
                      LetterCase{"Cancel", 45, 0x7F, 0x1A}, LetterCase{"Search", 49, 0x7F, 0x06},
                      LetterCase{"Execute", 53, 0x85, 0x12},
                      LetterCase{"WindowFiles", 60, 0x83, 0x06}),
    [](const auto& info) { return std::string(info.param.item); });

} // namespace
} // namespace wgmouse
