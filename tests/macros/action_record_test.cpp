/*
 * Checks the fixed byte layout of an action record and the helpers that edit its embedded function
 * part: appending and clearing steps, building and reading key combinations, copying a stored
 * macro onto a button, and cutting names for display. Each test builds a record or function
 * template in memory and acts on it. It then compares either raw bytes through BytesOf or a
 * decoded step list. StepsOf turns steps into code and press pairs so whole sequences compare at
 * once, and PrintTo lets failures show them in hex. Name display is tested with surrogate pairs,
 * because a cut must fall between whole characters.
 */
#include "macros/action_record.h"
#include "platform/files_test_support.h"

#include <gtest/gtest.h>
#include <vector>

namespace wgmouse {
namespace {

using namespace KeyCodes;

// One decoded step: the key code and whether it is a press (true) or a release. The defaulted
// equality lets vectors of steps be compared directly in EXPECT_EQ.
struct Step {
    KeyCode code;
    bool press;
    friend bool operator==(const Step&, const Step&) = default;
};

// Reads only the first stepCount entries, so stale codes past the count never appear. Each code is
// paired with its bit from StepPresses.
std::vector<Step> StepsOf(const FunctionTemplate& function) {
    std::vector<Step> steps;
    for (int step = 0; step < function.stepCount; ++step) {
        steps.push_back(
            {function.stepCodes[static_cast<std::size_t>(step)], function.StepPresses(step)});
    }
    return steps;
}

// GoogleTest finds this through argument-dependent lookup to print a failing Step, so a pressed
// code 0x1F shows as "press 0x1f".
void PrintTo(const Step& step, std::ostream* stream) {
    *stream << (step.press ? "press 0x" : "release 0x") << std::hex << int(step.code);
}

// Each field gets a distinct value, so every checked offset can match only one field. The name is
// stored as UTF-16 units, low byte first ('A', 0, 'B'), and fills bytes 0 to 31. The function part
// starts at byte 37, its press bits at byte 43 and its forty step codes at byte 48, so
// stepCodes[39] lands on byte 87.
TEST(ActionRecordLayout, fieldsSitAtTheirStoredOffsets) {
    ActionRecord record;
    record.name.SetText(QStringLiteral("AB"));
    record.repeatCount = 0x11;
    record.delayRecording = 0x22;
    record.repeatOptions = {0x33, 0x34, 0x35};
    record.functionPart.kind = 0x07;
    record.functionPart.functionIndex = 0x44;
    record.functionPart.singleCode = 0x55;
    record.functionPart.slotIndex = 0x66;
    record.functionPart.stepCount = 0x77;
    record.functionPart.stepCheck = 0x88;
    // pressBits[4] sits at byte 47, so the press bits take bytes 43 to 47: five bytes, one bit for
    // each of forty steps.
    record.functionPart.pressBits[4] = 0x99;
    record.functionPart.stepCodes[39] = 0xAA;
    const auto bytes = BytesOf(record);
    EXPECT_EQ(bytes[0], 'A');
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 'B');
    EXPECT_EQ(bytes[32], 0x11);
    EXPECT_EQ(bytes[33], 0x22);
    EXPECT_EQ(bytes[34], 0x33);
    EXPECT_EQ(bytes[36], 0x35);
    EXPECT_EQ(bytes[37], 0x07);
    EXPECT_EQ(bytes[38], 0x44);
    EXPECT_EQ(bytes[39], 0x55);
    EXPECT_EQ(bytes[40], 0x66);
    EXPECT_EQ(bytes[41], 0x77);
    EXPECT_EQ(bytes[42], 0x88);
    EXPECT_EQ(bytes[47], 0x99);
    EXPECT_EQ(bytes[87], 0xAA);
}

// The flags share storage with the start of the name. Byte 0 holds the no-modifiers flag, and
// bytes 1 to 4 hold Ctrl, Shift, Alt and Win in that order, one byte each, with 1 for set. Writing
// a name therefore changes these flags, and setting a flag changes the name.
TEST(ActionRecordLayout, combinationFlagsOverlayTheFirstNameBytes) {
    ActionRecord record;
    record.SetNoModifiers(true);
    record.SetModifier(Modifier::Shift, true);
    record.SetModifier(Modifier::Win, true);
    const auto bytes = BytesOf(record);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0); // Ctrl
    EXPECT_EQ(bytes[2], 1); // Shift
    EXPECT_EQ(bytes[3], 0); // Alt
    EXPECT_EQ(bytes[4], 1); // Win
}

// Only the low four bits select the kind: 0x17 masks to 0x07, which is Macro, and the high four
// bits are ignored.
TEST(ActionRecord, theKindIsReadFromTheLowFourBitsOnly) {
    FunctionTemplate function;
    function.kind = 0x17;
    EXPECT_EQ(function.Kind(), ActionKind::Macro);
}

// Steps 0, 3, 6 and 9 are presses. Step i uses bit i % 8 of pressBits[i / 8], so pressBits[0] gets
// bits 0, 3 and 6 (0b0100'1001). pressBits[1] starts at 0xFF: step 8 clears bit 0, step 9 sets bit
// 1, and bits 2 to 7 are untouched, giving 0b1111'1110. stepCheck stays at 0x42, so AppendStep
// never recomputes the check.
TEST(AppendStep, setsCodeAndPressBitAndCountsWithoutTouchingTheCheck) {
    FunctionTemplate function;
    function.stepCheck = 0x42;
    function.pressBits[1] = 0xFF; // stale bits are overwritten, one at a time
    for (int step = 0; step < 10; ++step) {
        AppendStep(function, static_cast<KeyCode>(step + 1),
                   step % 3 == 0 ? StepAction::Press : StepAction::Release);
    }
    EXPECT_EQ(function.stepCount, 10);
    EXPECT_EQ(function.stepCheck, 0x42);
    EXPECT_EQ(function.pressBits[0], 0b0100'1001);
    EXPECT_EQ(function.pressBits[1], 0b1111'1110); // step 9 presses, step 8 releases
    EXPECT_EQ(function.stepCodes[9], 10);
}

// Once MaximumSteps steps are stored, a further append is dropped. No code, press bit, count or
// any other byte of the record changes.
TEST(AppendStep, aFullListOfFortyStepsStaysUnchanged) {
    ActionRecord record;
    for (int step = 0; step < MaximumSteps; ++step) {
        AppendStep(record.functionPart, A, StepAction::Release);
    }
    const ActionRecord before = record;
    AppendStep(record.functionPart, Letter('Z'), StepAction::Press);
    EXPECT_EQ(ToByteArray(record), ToByteArray(before));
}

// The fill and the later check both see ClearSteps' writes, so BytesOf gives a view onto the
// record itself. Byte 40 is slotIndex. Slot, count, check, press bits and step codes are zeroed,
// while bytes 0 to 39 survive: name, repeat fields, kind, function index and single code.
TEST(ClearSteps, zeroesBytesFortyToTheEndAndKeepsTheRest) {
    ActionRecord record;
    auto bytes = BytesOf(record);
    std::fill(bytes.begin(), bytes.end(), 0xEE);
    ClearSteps(record.functionPart);
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        EXPECT_EQ(bytes[offset], offset < 40 ? 0xEE : 0x00) << "offset " << offset;
    }
}

// One row: the modifiers in Ctrl, Shift, Alt, Win order with 0 for unused, the main key (0 for
// none) and the expected step list.
struct CombinationCase {
    const char* description;
    std::array<KeyCode, ModifierCount> modifiers;
    KeyCode key;
    std::vector<Step> steps;
};

class CombinationStepsTest : public ::testing::TestWithParam<CombinationCase> {};

// The template is preloaded with seven steps and a code at index 6, so the test can see that
// building replaces the old list. Index 6 must be zero afterwards unless the new list reaches it.
TEST_P(CombinationStepsTest, buildsPressesThenReleasesInReverse) {
    const CombinationCase& row = GetParam();
    FunctionTemplate function;
    function.stepCount = 7; // whatever was there before goes
    function.stepCodes[6] = 0x33;
    BuildCombinationSteps(function, row.modifiers, row.key);
    EXPECT_EQ(StepsOf(function), row.steps);
    EXPECT_EQ(function.stepCodes[6], row.steps.size() > 6 ? row.steps[6].code : 0);
}

// Each nonzero modifier is pressed in array order, then the key is pressed and released, then the
// modifiers are released in reverse. A zero key adds no steps, and all zeros give an empty list.
INSTANTIATE_TEST_SUITE_P(Combinations, CombinationStepsTest,
                         ::testing::Values(CombinationCase{"no modifiers and key A",
                                                           {0, 0, 0, 0},
                                                           A,
                                                           {{A, true}, {A, false}}},
                                           CombinationCase{"Ctrl Shift and A",
                                                           {LeftCtrl, LeftShift, 0, 0},
                                                           A,
                                                           {{LeftCtrl, true},
                                                            {LeftShift, true},
                                                            {A, true},
                                                            {A, false},
                                                            {LeftShift, false},
                                                            {LeftCtrl, false}}},
                                           CombinationCase{"Alt comes before Win",
                                                           {0, 0, LeftAlt, LeftWin},
                                                           F4,
                                                           {{LeftAlt, true},
                                                            {LeftWin, true},
                                                            {F4, true},
                                                            {F4, false},
                                                            {LeftWin, false},
                                                            {LeftAlt, false}}},
                                           CombinationCase{"Ctrl alone without a key",
                                                           {LeftCtrl, 0, 0, 0},
                                                           0,
                                                           {{LeftCtrl, true}, {LeftCtrl, false}}},
                                           CombinationCase{"nothing at all", {0, 0, 0, 0}, 0, {}}),
                         testing::DescriptionName());

// The record overload turns the Ctrl and Alt flags into LeftCtrl and LeftAlt presses. After
// SetNoModifiers(true) the same flags are ignored, and only the key is pressed and released.
TEST(CombinationSteps, builtFromTheRecordFlagsUnlessNoModifiersIsSet) {
    ActionRecord record;
    record.SetModifier(Modifier::Ctrl, true);
    record.SetModifier(Modifier::Alt, true);
    BuildCombinationSteps(record, Letter('D'));
    EXPECT_EQ(StepsOf(record.functionPart), (std::vector<Step>{{LeftCtrl, true},
                                                               {LeftAlt, true},
                                                               {Letter('D'), true},
                                                               {Letter('D'), false},
                                                               {LeftAlt, false},
                                                               {LeftCtrl, false}}));
    record.SetNoModifiers(true);
    BuildCombinationSteps(record, Letter('D'));
    EXPECT_EQ(StepsOf(record.functionPart),
              (std::vector<Step>{{Letter('D'), true}, {Letter('D'), false}}));
}

// flags follow the Modifier order. The stepCodes are appended as presses, since only the codes
// matter here.
struct KeyCase {
    const char* description;
    bool noModifiers;
    std::array<bool, ModifierCount> flags;
    std::vector<KeyCode> stepCodes;
    KeyCode key;
};

class CombinationKeyTest : public ::testing::TestWithParam<KeyCase> {};

// With N modifier flags set, the key is the code at step N, right after the N modifier presses.
// For example, Ctrl and Shift flagged with steps LeftCtrl, LeftShift, A gives A. With no-modifiers
// set, or with no flags, step 0 is taken.
TEST_P(CombinationKeyTest, findsTheStepAfterTheModifierPresses) {
    const KeyCase& row = GetParam();
    ActionRecord record;
    record.SetNoModifiers(row.noModifiers);
    for (int modifier = 0; modifier < ModifierCount; ++modifier) {
        record.SetModifier(static_cast<Modifier>(modifier),
                           row.flags[static_cast<std::size_t>(modifier)]);
    }
    for (const KeyCode code : row.stepCodes) {
        AppendStep(record.functionPart, code, StepAction::Press);
    }
    EXPECT_EQ(CombinationKey(record), row.key);
}

// The "Ctrl alone" row shows that a list made only of the modifier's press and release yields key
// 0, not the modifier's code.
INSTANTIATE_TEST_SUITE_P(
    Keys, CombinationKeyTest,
    ::testing::Values(
        KeyCase{"no steps means no key", false, {true, false, false, false}, {}, 0},
        KeyCase{
            "Ctrl alone has no key", false, {true, false, false, false}, {LeftCtrl, LeftCtrl}, 0},
        KeyCase{"Ctrl Shift A finds A",
                false,
                {true, true, false, false},
                {LeftCtrl, LeftShift, A, A, LeftShift, LeftCtrl},
                A},
        KeyCase{"no modifiers set takes the first step whatever the flags say",
                true,
                {false, false, false, true},
                {A, A},
                A},
        KeyCase{
            "no flag set takes the first step", false, {false, false, false, false}, {F4, F4}, F4}),
    testing::DescriptionName());

// The button keeps its own repeat options. Everything else, slotIndex 9 included, is replaced by
// the stored record's bytes. The expected record is the stored one with the button's options put
// back.
TEST(TakeStoredMacro, copiesEverythingButTheButtonsRepeatOptions) {
    ActionRecord stored;
    stored.name.SetText(QStringLiteral("Burst"));
    stored.repeatCount = 5;
    stored.delayRecording = 1;
    stored.repeatOptions = {1, 0, 0};
    stored.functionPart.kind = static_cast<std::uint8_t>(ActionKind::Macro);
    stored.functionPart.functionIndex = 7;
    AppendStep(stored.functionPart, A, StepAction::Press);
    ActionRecord button;
    button.repeatOptions = {0, 0, 1};
    button.functionPart.slotIndex = 9;
    TakeStoredMacro(button, stored);
    ActionRecord expected = stored;
    expected.repeatOptions = {0, 0, 1};
    EXPECT_EQ(ToByteArray(button), ToByteArray(expected));
}

// The name field holds sixteen UTF-16 units. DisplayName shows at most fifteen and also writes a
// zero into unit 15 of the record, so a full sixteen-unit name is cut in place.
TEST(DisplayName, aNameOfSixteenUnitsShowsFifteenAndIsCutInTheRecord) {
    ActionRecord record;
    record.name.SetText(QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(record.DisplayName(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(record.name.Unit(15), 0);
}

// The emoji is one surrogate pair, two units. Fourteen letters plus the pair make sixteen units,
// and cutting at fifteen would split the pair, so only the letters show. With fifteen letters the
// pair starts past the limit and is dropped. With thirteen letters the pair ends at unit 15 and
// fits. LeftWholeCharacters follows the same rule: a limit of 3 on "AB" plus the pair drops the
// pair, and 4 keeps it.
TEST(DisplayName, aCutNeverLeavesHalfACharacter) {
    const QString emoji = QStringLiteral("🎮");
    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("ABCDEFGHIJKLMN") + emoji, QStringLiteral("ABCDEFGHIJKLMN")},
        {QStringLiteral("ABCDEFGHIJKLMNO") + emoji, QStringLiteral("ABCDEFGHIJKLMNO")},
        {QStringLiteral("ABCDEFGHIJKLM") + emoji, QStringLiteral("ABCDEFGHIJKLM") + emoji},
    };
    for (const Case& testCase : cases) {
        ActionRecord record;
        record.name.SetText(testCase.stored);
        EXPECT_EQ(record.DisplayName(), testCase.shown) << testCase.stored.toStdString();
    }
    EXPECT_EQ(LeftWholeCharacters(QStringLiteral("AB") + emoji, 3), QStringLiteral("AB"));
    EXPECT_EQ(LeftWholeCharacters(QStringLiteral("AB") + emoji, 4), QStringLiteral("AB") + emoji);
}

// Non-Latin text below the limit, including a surrogate pair, comes back unchanged.
TEST(DisplayName, keepsUtf16TextAsItIs) {
    ActionRecord record;
    record.name.SetText(QStringLiteral("连发 🎮"));
    EXPECT_EQ(record.DisplayName(), QStringLiteral("连发 🎮"));
}

} // namespace
} // namespace wgmouse
