#pragma once

// What one mouse button does, in the 88-byte form kept in profiles and in the
// macro file. Bytes 37..87 (the function part) are what the mouse receives;
// bytes 0..36 stay on the computer: a macro's name and editor settings, or the
// modifier choice of a key combination.

#include "macros/key_codes.h"
#include "macros/record_bytes.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

namespace wgmouse {

// The kind of a button function, held in the low four bits of `kind`; the high
// bits are never looked at.
enum class ActionKind : std::uint8_t {
    MouseButton = 0,
    HotKey = 2,
    KeyboardKey = 3,
    MultiMedia = 4,
    Editor = 5,
    Window = 6,
    Macro = 7,
    Device = 8,
};

enum class StepAction { Release, Press };

inline constexpr int MaximumSteps = 40;
// `stepCheck` is the step count XOR this value.
inline constexpr std::uint8_t StepCheckMask = 0x5A;

// The function part of an action record (its bytes 37..87), and equally the
// fixed function that one item of the button-function menu carries.
struct FunctionTemplate {
    std::uint8_t kind = 0;
    std::uint8_t functionIndex = 0; // row of the language table naming the function
    KeyCode singleCode = 0;         // a one-code function; 0 when the steps are used
    std::uint8_t slotIndex = 0;     // the button number carried to the mouse
    std::uint8_t stepCount = 0;
    std::uint8_t stepCheck = 0;
    std::array<std::uint8_t, 5> pressBits{}; // bit j: step j presses (1) or releases (0)
    std::array<KeyCode, MaximumSteps> stepCodes{};

    constexpr ActionKind Kind() const { return static_cast<ActionKind>(kind & 0x0F); }
    constexpr bool StepPresses(int step) const {
        return ((pressBits[static_cast<std::size_t>(step / 8)] >> (step % 8)) & 1) != 0;
    }

    friend constexpr bool operator==(const FunctionTemplate&, const FunctionTemplate&) = default;
};

// The four modifiers of a key combination, in the order they are pressed.
enum class Modifier { Ctrl = 0, Shift = 1, Alt = 2, Win = 3 };
inline constexpr int ModifierCount = 4;
// The left-hand key of each modifier, used when a combination's steps are built.
inline constexpr std::array<KeyCode, ModifierCount> ModifierKeyCodes = {
    KeyCodes::LeftCtrl, KeyCodes::LeftShift, KeyCodes::LeftAlt, KeyCodes::LeftWin};

struct ActionRecord {
    // A macro's name: at most 15 characters and a zero unit. For a key
    // combination byte 0 is `noModifiers` and bytes 1..4 the modifier flags.
    Utf16Field<16> name;
    std::uint8_t repeatCount = 0;
    std::uint8_t delayRecording = 0;
    std::array<std::uint8_t, 3> repeatOptions{};
    FunctionTemplate functionPart;

    static constexpr std::size_t NameUnits = 16;

    // Key combinations only: nonzero when the combination has no modifier key.
    bool NoModifiers() const { return name.bytes[0] != 0; }
    void SetNoModifiers(bool none) { name.bytes[0] = none ? 1 : 0; }
    bool HasModifier(Modifier modifier) const {
        return name.bytes[1 + static_cast<std::size_t>(modifier)] != 0;
    }
    void SetModifier(Modifier modifier, bool present) {
        name.bytes[1 + static_cast<std::size_t>(modifier)] = present ? 1 : 0;
    }

    // The name as it is shown: its last code unit is zeroed first (in this
    // record), so a name never grows past 15 characters.
    QString DisplayName();
};

// The offsets of the stored layout; the compiler checks that the structures
// above lie exactly so.
namespace ActionRecordLayout {
inline constexpr std::size_t Size = 88;
inline constexpr std::size_t Name = 0;
inline constexpr std::size_t RepeatCount = 32;
inline constexpr std::size_t DelayRecording = 33;
inline constexpr std::size_t RepeatOptions = 34;
inline constexpr std::size_t FunctionPart = 37;
inline constexpr std::size_t FunctionPartSize = 51;
inline constexpr std::size_t Kind = 37;
inline constexpr std::size_t FunctionIndex = 38;
inline constexpr std::size_t SingleCode = 39;
inline constexpr std::size_t SlotIndex = 40;
inline constexpr std::size_t StepCount = 41;
inline constexpr std::size_t StepCheck = 42;
inline constexpr std::size_t PressBits = 43;
inline constexpr std::size_t StepCodes = 48;
} // namespace ActionRecordLayout

static_assert(sizeof(FunctionTemplate) == ActionRecordLayout::FunctionPartSize);
static_assert(sizeof(ActionRecord) == ActionRecordLayout::Size);
static_assert(RawRecord<ActionRecord> && RawRecord<FunctionTemplate>);
static_assert(offsetof(ActionRecord, repeatCount) == ActionRecordLayout::RepeatCount);
static_assert(offsetof(ActionRecord, delayRecording) == ActionRecordLayout::DelayRecording);
static_assert(offsetof(ActionRecord, repeatOptions) == ActionRecordLayout::RepeatOptions);
static_assert(offsetof(ActionRecord, functionPart) == ActionRecordLayout::FunctionPart);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, functionIndex) ==
              ActionRecordLayout::FunctionIndex);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, singleCode) ==
              ActionRecordLayout::SingleCode);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, slotIndex) ==
              ActionRecordLayout::SlotIndex);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, stepCount) ==
              ActionRecordLayout::StepCount);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, stepCheck) ==
              ActionRecordLayout::StepCheck);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, pressBits) ==
              ActionRecordLayout::PressBits);
static_assert(ActionRecordLayout::FunctionPart + offsetof(FunctionTemplate, stepCodes) ==
              ActionRecordLayout::StepCodes);

// Zeroes the slot index, the step count and check, the press bits and the step
// codes (record bytes 40..87); kind, function index and single code stay.
constexpr void ClearSteps(FunctionTemplate& function) {
    function.slotIndex = 0;
    function.stepCount = 0;
    function.stepCheck = 0;
    function.pressBits = {};
    function.stepCodes = {};
}

// Adds one step at the end of the list; a full list (40 steps) stays as it is.
// The step check is left alone: the sender recomputes it.
constexpr void AppendStep(FunctionTemplate& function, KeyCode code, StepAction action) {
    const int step = function.stepCount;
    if (step >= MaximumSteps) {
        return;
    }
    function.stepCodes[static_cast<std::size_t>(step)] = code;
    std::uint8_t& bits = function.pressBits[static_cast<std::size_t>(step / 8)];
    const auto bit = static_cast<std::uint8_t>(1U << (step % 8));
    bits = static_cast<std::uint8_t>(action == StepAction::Press ? (bits | bit) : (bits & ~bit));
    function.stepCount = static_cast<std::uint8_t>(step + 1);
}

// The steps of a key combination: each present modifier pressed in the order
// Ctrl, Shift, Alt, Win, the key (0 = none) pressed and released, the modifiers
// released in reverse order. `modifierCodes` holds 0 for an absent modifier.
void BuildCombinationSteps(FunctionTemplate& function,
                           const std::array<KeyCode, ModifierCount>& modifierCodes, KeyCode key);

// The same from the record's own `noModifiers` and modifier flags.
void BuildCombinationSteps(ActionRecord& record, KeyCode key);

// The key of a stored key combination, or 0 when it has none: the step after
// the modifier presses, unless the steps are only modifiers.
KeyCode CombinationKey(const ActionRecord& record);

// Copies a stored macro into a button's record; the repeat options stay those
// of the button.
void TakeStoredMacro(ActionRecord& target, const ActionRecord& storedMacro);

} // namespace wgmouse
