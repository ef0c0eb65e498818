#pragma once

namespace wgmouse {

// The modal results the program's dialogs end with; None while a modal run
// goes on.
enum class DialogResult { None, Ok, Cancel };

} // namespace wgmouse
