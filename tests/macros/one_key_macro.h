#pragma once

#include "macros/action_record.h"

#include <QString>

namespace wgmouse::testing {

// A stored macro as the macro manager makes it: one key pressed and released,
// played once, with the delays as recorded.
inline ActionRecord OneKeyMacro(const QString& name, KeyCode key) {
    ActionRecord record;
    record.name.SetText(name);
    record.repeatCount = 1;
    record.delayRecording = 1;
    record.repeatOptions = {1, 0, 0};
    record.functionPart.kind = static_cast<std::uint8_t>(ActionKind::Macro);
    record.functionPart.functionIndex = 7;
    AppendStep(record.functionPart, key, StepAction::Press);
    AppendStep(record.functionPart, key, StepAction::Release);
    return record;
}

} // namespace wgmouse::testing
