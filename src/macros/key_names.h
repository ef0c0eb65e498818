#pragma once

// Key names and the link between the keyboard's virtual-key codes (the
// Windows numbering the key capture delivers) and the program's KeyCodes.

#include "macros/action_record.h"
#include "macros/key_codes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wgmouse {

struct KeyNameRow {
    std::string_view name;
    KeyCode code; // 0: the key cannot be captured, recorded or shown
};

// One row per virtual-key code 0x00..0xFF. Each nonzero KeyCode occurs in
// exactly one row; the keypad Enter has no row of its own (it is Enter with the
// extended flag).
extern const std::array<KeyNameRow, 256> KeyNameTable;

// Whether the keyboard flagged a key as extended: the dedicated navigation keys
// and the keypad Enter are; the same codes without the flag come from the keypad.
enum class KeyExtension { Normal, Extended };

struct KeyName {
    QString name;
    KeyCode code = 0;
};

// The name and KeyCode of a key as the keyboard reports it; empty and 0 for a
// code above 255.
KeyName VkToKeyName(std::uint32_t virtualKey, KeyExtension extension);

struct VirtualKey {
    std::uint32_t code = 0;
    KeyExtension extension = KeyExtension::Normal;

    friend bool operator==(const VirtualKey&, const VirtualKey&) = default;
};

// The key that produces `code`; nothing for 0, the mouse buttons, the unused
// codes and everything from 0x8E on.
std::optional<VirtualKey> KeyCodeToVk(KeyCode code);

// The name shown for a KeyCode; empty when it has none.
QString KeyCodeName(KeyCode code);

// How the macro manager window edits a record, which also decides how a record
// is described as text.
enum class DialogMode { Combo = 0, FireClick = 1, MacroManager = 2, SelectMacro = 3 };

// The one-line text of a key combination ("Ctrl+Shift+A"), a single key, or a
// macro's name. For the macro modes the name's sixteenth code unit is first set
// to zero in `record`. Any other mode gives an empty text.
QString ActionText(DialogMode mode, ActionRecord& record);

} // namespace wgmouse
