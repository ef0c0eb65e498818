/*
 * Converts between a key combination's modifier flags and its step list, and trims a macro's name
 * for display. The builders write steps through ClearSteps and AppendStep. CombinationKey reads
 * the key back by counting the same modifier flags, so it relies on steps laid out as the builders
 * produce them.
 */
#include "macros/action_record.h"

namespace wgmouse {

QString ActionRecord::DisplayName() {
    // Unit 15 is always zeroed, so Text() sees at most 15 units. For example, if units 14 and 15
    // held a surrogate pair, zeroing unit 15 leaves a lone high surrogate at 14, which is zeroed
    // too, leaving 14 units.
    name.SetUnit(NameUnits - 1, 0);
    if (QChar::isHighSurrogate(name.Unit(NameUnits - 2))) {
        name.SetUnit(NameUnits - 2, 0); // the cut would leave half a character
    }
    return name.Text();
}

void BuildCombinationSteps(FunctionTemplate& function,
                           const std::array<KeyCode, ModifierCount>& modifierCodes, KeyCode key) {
    ClearSteps(function);
    // A zero code marks an absent modifier and adds no step.
    for (const KeyCode modifier : modifierCodes) {
        if (modifier != 0) {
            AppendStep(function, modifier, StepAction::Press);
        }
    }
    if (key != 0) {
        AppendStep(function, key, StepAction::Press);
        AppendStep(function, key, StepAction::Release);
    }
    for (auto modifier = modifierCodes.rbegin(); modifier != modifierCodes.rend(); ++modifier) {
        if (*modifier != 0) {
            AppendStep(function, *modifier, StepAction::Release);
        }
    }
}

void BuildCombinationSteps(ActionRecord& record, KeyCode key) {
    std::array<KeyCode, ModifierCount> modifierCodes{};
    // The "None" flag overrides the four modifier flags, so every code stays 0.
    if (!record.NoModifiers()) {
        for (int index = 0; index < ModifierCount; ++index) {
            if (record.HasModifier(static_cast<Modifier>(index))) {
                modifierCodes[static_cast<std::size_t>(index)] =
                    ModifierKeyCodes[static_cast<std::size_t>(index)];
            }
        }
    }
    BuildCombinationSteps(record.functionPart, modifierCodes, key);
}

KeyCode CombinationKey(const ActionRecord& record) {
    const int stepCount = record.functionPart.stepCount;
    if (stepCount == 0) {
        return 0;
    }
    int modifiers = 0;
    if (!record.NoModifiers()) {
        for (int index = 0; index < ModifierCount; ++index) {
            modifiers += record.HasModifier(static_cast<Modifier>(index)) ? 1 : 0;
        }
    }
    // For example, Ctrl+Shift+A has six steps and 2 modifiers, so stepCodes[2] is A. Ctrl alone
    // has 2 steps, and 2 × 1 == 2, so there is no key.
    if (2 * modifiers == stepCount) {
        return 0;
    }
    return record.functionPart.stepCodes[static_cast<std::size_t>(modifiers)];
}

void TakeStoredMacro(ActionRecord& target, const ActionRecord& storedMacro) {
    const std::array<std::uint8_t, 3> repeatOptions = target.repeatOptions;
    target = storedMacro;
    target.repeatOptions = repeatOptions;
}

} // namespace wgmouse
