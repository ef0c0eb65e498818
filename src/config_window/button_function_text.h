#pragma once

#include "config_window/language_table.h"
#include "macros/action_record.h"

#include <QString>

namespace wgmouse {

// The text a button shows for its function: the key combination, the key or
// the macro name for those kinds, otherwise the language row of its function.
QString ButtonFunctionText(const ActionRecord& button, const LanguageTable& table);

} // namespace wgmouse
