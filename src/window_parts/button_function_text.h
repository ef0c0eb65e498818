#pragma once

#include "macros/action_record.h"
#include "window_parts/language_table.h"

#include <QString>

namespace wgmouse {

// The text a button shows for its function: the key combination, the key or
// the macro name for those kinds, otherwise the language row of its function.
QString ButtonFunctionText(const ActionRecord& button, const LanguageTable& table);

} // namespace wgmouse
