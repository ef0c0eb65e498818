/*
 * Converts between the virtual-key codes a keyboard capture reports and the program's KeyCodes,
 * and turns action records into one-line texts. KeyNameTable, indexed by virtual-key code, holds
 * every key's name and KeyCode and is shared read-only by all the functions. VkToKeyName goes from
 * a reported key to its row, first using the extension flag to tell keypad keys from dedicated
 * ones. KeyCodeToVk goes back by choosing that flag and searching the table for the code.
 * KeyCodeName chains the two, and ActionText picks by dialog mode between a macro name, a single
 * key name and a modifier-plus-key text.
 */
#include "macros/key_names.h"

namespace wgmouse {

// The names of rows whose KeyCode is 0 are never shown: F13..F24, the
// keyboard's own constant names, or the row number.
const std::array<KeyNameRow, 256> KeyNameTable = {{
    {"0x00", 0x00},                             // 0x00
    {"VK_LBUTTON", 0x00},                       // 0x01
    {"VK_RBUTTON", 0x00},                       // 0x02
    {"VK_CANCEL", 0x00},                        // 0x03
    {"VK_MBUTTON", 0x00},                       // 0x04
    {"VK_XBUTTON1", 0x00},                      // 0x05
    {"VK_XBUTTON2", 0x00},                      // 0x06
    {"0x07", 0x00},                             // 0x07
    {"Backspace", 0x29},                        // 0x08
    {"TAB", 0x2A},                              // 0x09
    {"0x0A", 0x00},                             // 0x0A
    {"0x0B", 0x00},                             // 0x0B
    {"VK_CLEAR", 0x00},                         // 0x0C
    {"Enter", 0x32},                            // 0x0D
    {"0x0E", 0x00},                             // 0x0E
    {"0x0F", 0x00},                             // 0x0F
    {"VK_SHIFT", 0x00},                         // 0x10
    {"VK_CONTROL", 0x00},                       // 0x11
    {"VK_MENU", 0x00},                          // 0x12
    {"Pause", 0x53},                            // 0x13
    {"CapsLock", 0x2E},                         // 0x14
    {"VK_KANA/VK_HANGUL", 0x00},                // 0x15
    {"0x16", 0x00},                             // 0x16
    {"VK_JUNJA", 0x00},                         // 0x17
    {"VK_FINAL", 0x00},                         // 0x18
    {"VK_HANJA/VK_KANJI", 0x00},                // 0x19
    {"0x1A", 0x00},                             // 0x1A
    {"Esc", 0x44},                              // 0x1B
    {"VK_CONVERT", 0x00},                       // 0x1C
    {"VK_NONCONVERT", 0x00},                    // 0x1D
    {"VK_ACCEPT", 0x00},                        // 0x1E
    {"VK_MODECHANGE", 0x00},                    // 0x1F
    {"Spacebar", 0x39},                         // 0x20
    {"PageUp", 0x42},                           // 0x21
    {"PageDown", 0x43},                         // 0x22
    {"End", 0x41},                              // 0x23
    {"Home", 0x40},                             // 0x24
    {"Left", 0x3C},                             // 0x25
    {"Up", 0x3E},                               // 0x26
    {"Right", 0x3D},                            // 0x27
    {"Down", 0x3F},                             // 0x28
    {"VK_SELECT", 0x00},                        // 0x29
    {"VK_PRINT", 0x00},                         // 0x2A
    {"VK_EXECUTE", 0x00},                       // 0x2B
    {"PrintScreen", 0x51},                      // 0x2C
    {"Insert", 0x3A},                           // 0x2D
    {"Delete", 0x3B},                           // 0x2E
    {"VK_HELP", 0x00},                          // 0x2F
    {"0", 0x25},                                // 0x30
    {"1", 0x1C},                                // 0x31
    {"2", 0x1D},                                // 0x32
    {"3", 0x1E},                                // 0x33
    {"4", 0x1F},                                // 0x34
    {"5", 0x20},                                // 0x35
    {"6", 0x21},                                // 0x36
    {"7", 0x22},                                // 0x37
    {"8", 0x23},                                // 0x38
    {"9", 0x24},                                // 0x39
    {"0x3A", 0x00},                             // 0x3A
    {"0x3B", 0x00},                             // 0x3B
    {"0x3C", 0x00},                             // 0x3C
    {"0x3D", 0x00},                             // 0x3D
    {"0x3E", 0x00},                             // 0x3E
    {"0x3F", 0x00},                             // 0x3F
    {"0x40", 0x00},                             // 0x40
    {"A", 0x01},                                // 0x41
    {"B", 0x02},                                // 0x42
    {"C", 0x03},                                // 0x43
    {"D", 0x04},                                // 0x44
    {"E", 0x05},                                // 0x45
    {"F", 0x06},                                // 0x46
    {"G", 0x07},                                // 0x47
    {"H", 0x08},                                // 0x48
    {"I", 0x09},                                // 0x49
    {"J", 0x0A},                                // 0x4A
    {"K", 0x0B},                                // 0x4B
    {"L", 0x0C},                                // 0x4C
    {"M", 0x0D},                                // 0x4D
    {"N", 0x0E},                                // 0x4E
    {"O", 0x0F},                                // 0x4F
    {"P", 0x10},                                // 0x50
    {"Q", 0x11},                                // 0x51
    {"R", 0x12},                                // 0x52
    {"S", 0x13},                                // 0x53
    {"T", 0x14},                                // 0x54
    {"U", 0x15},                                // 0x55
    {"V", 0x16},                                // 0x56
    {"W", 0x17},                                // 0x57
    {"X", 0x18},                                // 0x58
    {"Y", 0x19},                                // 0x59
    {"Z", 0x1A},                                // 0x5A
    {"L-WIN", 0x85},                            // 0x5B
    {"R-WIN", 0x86},                            // 0x5C
    {"Menu", 0x54},                             // 0x5D
    {"0x5E", 0x00},                             // 0x5E
    {"VK_SLEEP", 0x00},                         // 0x5F
    {"NPAD 0", 0x5D},                           // 0x60
    {"NPAD 1", 0x5E},                           // 0x61
    {"NPAD 2", 0x5F},                           // 0x62
    {"NPAD 3", 0x60},                           // 0x63
    {"NPAD 4", 0x61},                           // 0x64
    {"NPAD 5", 0x62},                           // 0x65
    {"NPAD 6", 0x63},                           // 0x66
    {"NPAD 7", 0x64},                           // 0x67
    {"NPAD 8", 0x65},                           // 0x68
    {"NPAD 9", 0x66},                           // 0x69
    {"NPAD *", 0x68},                           // 0x6A
    {"NPAD +", 0x6B},                           // 0x6B
    {"VK_SEPARATOR", 0x00},                     // 0x6C
    {"NPAD -", 0x6A},                           // 0x6D
    {"NPAD .", 0x69},                           // 0x6E
    {"NPAD /", 0x67},                           // 0x6F
    {"F1", 0x45},                               // 0x70
    {"F2", 0x46},                               // 0x71
    {"F3", 0x47},                               // 0x72
    {"F4", 0x48},                               // 0x73
    {"F5", 0x49},                               // 0x74
    {"F6", 0x4A},                               // 0x75
    {"F7", 0x4B},                               // 0x76
    {"F8", 0x4C},                               // 0x77
    {"F9", 0x4D},                               // 0x78
    {"F10", 0x4E},                              // 0x79
    {"F11", 0x4F},                              // 0x7A
    {"F12", 0x50},                              // 0x7B
    {"F13", 0x00},                              // 0x7C
    {"F14", 0x00},                              // 0x7D
    {"F15", 0x00},                              // 0x7E
    {"F16", 0x00},                              // 0x7F
    {"F17", 0x00},                              // 0x80
    {"F18", 0x00},                              // 0x81
    {"F19", 0x00},                              // 0x82
    {"F20", 0x00},                              // 0x83
    {"F21", 0x00},                              // 0x84
    {"F22", 0x00},                              // 0x85
    {"F23", 0x00},                              // 0x86
    {"F24", 0x00},                              // 0x87
    {"0x88", 0x00},                             // 0x88
    {"0x89", 0x00},                             // 0x89
    {"0x8A", 0x00},                             // 0x8A
    {"0x8B", 0x00},                             // 0x8B
    {"0x8C", 0x00},                             // 0x8C
    {"0x8D", 0x00},                             // 0x8D
    {"0x8E", 0x00},                             // 0x8E
    {"0x8F", 0x00},                             // 0x8F
    {"NumLock", 0x5C},                          // 0x90
    {"ScrollLock", 0x52},                       // 0x91
    {"VK_OEM_NEC_EQUAL/VK_OEM_FJ_JISHO", 0x00}, // 0x92
    {"VK_OEM_FJ_MASSHOU", 0x00},                // 0x93
    {"VK_OEM_FJ_TOUROKU", 0x00},                // 0x94
    {"VK_OEM_FJ_LOYA", 0x00},                   // 0x95
    {"VK_OEM_FJ_ROYA", 0x00},                   // 0x96
    {"0x97", 0x00},                             // 0x97
    {"0x98", 0x00},                             // 0x98
    {"0x99", 0x00},                             // 0x99
    {"0x9A", 0x00},                             // 0x9A
    {"0x9B", 0x00},                             // 0x9B
    {"0x9C", 0x00},                             // 0x9C
    {"0x9D", 0x00},                             // 0x9D
    {"0x9E", 0x00},                             // 0x9E
    {"0x9F", 0x00},                             // 0x9F
    {"L-SHIFT", 0x81},                          // 0xA0
    {"R-SHIFT", 0x82},                          // 0xA1
    {"L-CTRL", 0x7F},                           // 0xA2
    {"R-CTRL", 0x80},                           // 0xA3
    {"L-ALT", 0x83},                            // 0xA4
    {"R-ALT", 0x84},                            // 0xA5
    {"WWW Back", 0x6D},                         // 0xA6
    {"WWW Forward", 0x6E},                      // 0xA7
    {"WWW Refresh", 0x70},                      // 0xA8
    {"WWW Stop", 0x6F},                         // 0xA9
    {"WWW Search", 0x71},                       // 0xAA
    {"WWW Favorites", 0x72},                    // 0xAB
    {"WWW Home", 0x73},                         // 0xAC
    {"Mute", 0x75},                             // 0xAD
    {"Volume-", 0x76},                          // 0xAE
    {"Volume+", 0x77},                          // 0xAF
    {"Next Track", 0x7B},                       // 0xB0
    {"Prev Track", 0x7A},                       // 0xB1
    {"Stop", 0x79},                             // 0xB2
    {"Play/Pause", 0x78},                       // 0xB3
    {"E-Mail", 0x74},                           // 0xB4
    {"MediaSelect", 0x7C},                      // 0xB5
    {"MyComputer", 0x7D},                       // 0xB6
    {"Calculator", 0x7E},                       // 0xB7
    {"0xB8", 0x00},                             // 0xB8
    {"0xB9", 0x00},                             // 0xB9
    {";:", 0x2F},                               // 0xBA
    {"=+", 0x27},                               // 0xBB
    {",<", 0x34},                               // 0xBC
    {"-_", 0x26},                               // 0xBD
    {".>", 0x35},                               // 0xBE
    {"/?", 0x36},                               // 0xBF
    {"`~", 0x1B},                               // 0xC0
    {"0xC1", 0x00},                             // 0xC1
    {"0xC2", 0x00},                             // 0xC2
    {"0xC3", 0x00},                             // 0xC3
    {"0xC4", 0x00},                             // 0xC4
    {"0xC5", 0x00},                             // 0xC5
    {"0xC6", 0x00},                             // 0xC6
    {"0xC7", 0x00},                             // 0xC7
    {"0xC8", 0x00},                             // 0xC8
    {"0xC9", 0x00},                             // 0xC9
    {"0xCA", 0x00},                             // 0xCA
    {"0xCB", 0x00},                             // 0xCB
    {"0xCC", 0x00},                             // 0xCC
    {"0xCD", 0x00},                             // 0xCD
    {"0xCE", 0x00},                             // 0xCE
    {"0xCF", 0x00},                             // 0xCF
    {"0xD0", 0x00},                             // 0xD0
    {"0xD1", 0x00},                             // 0xD1
    {"0xD2", 0x00},                             // 0xD2
    {"0xD3", 0x00},                             // 0xD3
    {"0xD4", 0x00},                             // 0xD4
    {"0xD5", 0x00},                             // 0xD5
    {"0xD6", 0x00},                             // 0xD6
    {"0xD7", 0x00},                             // 0xD7
    {"0xD8", 0x00},                             // 0xD8
    {"0xD9", 0x00},                             // 0xD9
    {"0xDA", 0x00},                             // 0xDA
    {"[{", 0x2B},                               // 0xDB
    {"\\|", 0x2D},                              // 0xDC
    {"]}", 0x2C},                               // 0xDD
    {"'\"", 0x30},                              // 0xDE
    {"VK_OEM_8", 0x00},                         // 0xDF
    {"0xE0", 0x00},                             // 0xE0
    {"VK_OEM_AX", 0x00},                        // 0xE1
    {"VK_OEM_102", 0x00},                       // 0xE2
    {"VK_ICO_HELP", 0x00},                      // 0xE3
    {"VK_ICO_00", 0x00},                        // 0xE4
    {"VK_PROCESSKEY", 0x00},                    // 0xE5
    {"VK_ICO_CLEAR", 0x00},                     // 0xE6
    {"VK_PACKET", 0x00},                        // 0xE7
    {"0xE8", 0x00},                             // 0xE8
    {"VK_OEM_RESET", 0x00},                     // 0xE9
    {"VK_OEM_JUMP", 0x00},                      // 0xEA
    {"VK_OEM_PA1", 0x00},                       // 0xEB
    {"VK_OEM_PA2", 0x00},                       // 0xEC
    {"VK_OEM_PA3", 0x00},                       // 0xED
    {"VK_OEM_WSCTRL", 0x00},                    // 0xEE
    {"VK_OEM_CUSEL", 0x00},                     // 0xEF
    {"VK_OEM_ATTN", 0x00},                      // 0xF0
    {"VK_OEM_FINISH", 0x00},                    // 0xF1
    {"VK_OEM_COPY", 0x00},                      // 0xF2
    {"VK_OEM_AUTO", 0x00},                      // 0xF3
    {"VK_OEM_ENLW", 0x00},                      // 0xF4
    {"VK_OEM_BACKTAB", 0x00},                   // 0xF5
    {"VK_ATTN", 0x00},                          // 0xF6
    {"VK_CRSEL", 0x00},                         // 0xF7
    {"VK_EXSEL", 0x00},                         // 0xF8
    {"VK_EREOF", 0x00},                         // 0xF9
    {"VK_PLAY", 0x00},                          // 0xFA
    {"VK_ZOOM", 0x00},                          // 0xFB
    {"VK_NONAME", 0x00},                        // 0xFC
    {"VK_PA1", 0x00},                           // 0xFD
    {"VK_OEM_CLEAR", 0x00},                     // 0xFE
    {"0xFF", 0x00},                             // 0xFF
}};

namespace {

// Without the extended flag these codes come from the keypad with Num Lock off.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 11> KeypadWithoutNumLock = {{
    {0x0C, 0x65}, // NPAD 5
    {0x21, 0x69}, // NPAD 9
    {0x22, 0x63}, // NPAD 3
    {0x23, 0x61}, // NPAD 1
    {0x24, 0x67}, // NPAD 7
    {0x25, 0x64}, // NPAD 4
    {0x26, 0x68}, // NPAD 8
    {0x27, 0x66}, // NPAD 6
    {0x28, 0x62}, // NPAD 2
    {0x2D, 0x60}, // NPAD 0
    {0x2E, 0x6E}, // NPAD .
}};

// The row of "Enter" in KeyNameTable. With the extended flag the same code means the keypad Enter,
// which has no row, so both directions of the mapping treat it specially.
constexpr std::uint32_t EnterKey = 0x0D;
// The row of "NPAD 0". NPAD 1..9 follow in rows 0x61..0x69, in the same order as KeyCodes
// Keypad0..Keypad9, so a keypad digit maps by a plain offset.
constexpr std::uint32_t FirstKeypadDigitKey = 0x60;

// Entry i is the text of Modifier i, because CombinationText indexes it with the loop value it
// also passes to HasModifier. The order here is the order the modifiers appear in a combination
// text, always Ctrl before Shift before Alt before Win.
const std::array<QString, ModifierCount> ModifierTexts = {
    QStringLiteral("Ctrl"), QStringLiteral("Shift"), QStringLiteral("Alt"), QStringLiteral("Win")};

// Puts '+' only between parts, never first: appending "Ctrl" to an empty text gives "Ctrl", and
// then appending "A" gives "Ctrl+A".
void AppendPart(QString& text, const QString& part) {
    if (!text.isEmpty()) {
        text.append(u'+');
    }
    text.append(part);
}

// Lists the set modifiers in ModifierTexts order, then the key's name, so Ctrl and Shift with key
// A give "Ctrl+Shift+A". With no modifiers and no key the result is empty; with modifiers alone it
// is just those, with no trailing '+'.
QString CombinationText(const ActionRecord& record) {
    QString text;
    if (!record.NoModifiers()) {
        for (int modifier = 0; modifier < ModifierCount; ++modifier) {
            if (record.HasModifier(static_cast<Modifier>(modifier))) {
                AppendPart(text, ModifierTexts[static_cast<std::size_t>(modifier)]);
            }
        }
    }
    // A key of 0 means the combination has no key, and it adds nothing to the text.
    const KeyCode key = CombinationKey(record);
    if (key != 0) {
        // Codes without a key, such as the mouse buttons 0x87..0x8B, have no row in the table, so
        // their name comes back empty and they are left out instead of adding an empty part after
        // a '+'.
        const QString keyName = KeyCodeName(key);
        if (!keyName.isEmpty()) {
            AppendPart(text, keyName);
        }
    }
    return text;
}

} // namespace

// The reported code picks the table row, but the extension flag can change which row. An unflagged
// code listed in KeypadWithoutNumLock is moved to its keypad row first. For example, 0x21 without
// the flag gives row 0x69, "NPAD 9", with code 0x66, while 0x21 with the flag stays on row 0x21,
// "PageUp", with code 0x42. The extended Enter is the only flagged code with a result of its own.
// Any other flagged code reads its own row unchanged.
KeyName VkToKeyName(std::uint32_t virtualKey, KeyExtension extension) {
    // Guards the table lookup below: the table has only 256 rows, so a larger code gives an empty
    // name and code 0.
    if (virtualKey > 255) {
        return {};
    }
    // The keypad Enter has no row, so its name and code come from here and never from the table.
    if (extension == KeyExtension::Extended && virtualKey == EnterKey) {
        return {QStringLiteral("NPAD Enter"), KeyCodes::KeypadEnter};
    }
    // Only unflagged codes are remapped. The flagged navigation keys must keep their own rows, or
    // the dedicated Insert key would be read as NPAD 0.
    if (extension == KeyExtension::Normal) {
        // The first matching pair ends the search. The reported codes in the list are all
        // distinct, so at most one can match, and no keypad row they map to is in the list again.
        for (const auto& [reported, keypadKey] : KeypadWithoutNumLock) {
            if (virtualKey == reported) {
                virtualKey = keypadKey;
                break;
            }
        }
    }
    // virtualKey is at most 255 here, either from the check above or as one of the keypad rows
    // 0x60..0x6E, so the index is in range.
    const KeyNameRow& row = KeyNameTable[virtualKey];
    // The size is passed explicitly because a string_view need not end in a zero. The table names
    // are plain ASCII, so reading them as Latin-1 keeps them unchanged.
    return {QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())),
            row.code};
}

// This is the inverse of VkToKeyName, so that VkToKeyName of the result gives back `code`. Keypad
// digits and the keypad Enter are built directly. Every other code is found by searching the
// table, with the extension flag chosen so that VkToKeyName does not remap it.
std::optional<VirtualKey> KeyCodeToVk(KeyCode code) {
    // Code 0 means no key, and nothing from FirstInvalid on is a key. Both are refused before the
    // table search, which would otherwise find row 0x00 and the other rows whose code is 0.
    if (code == 0 || code >= KeyCodes::FirstInvalid) {
        return std::nullopt;
    }
    // Example: Keypad0 + 3 (0x60) gives virtual key 0x60 + 3 = 0x63, the row "NPAD 3", unflagged.
    if (code >= KeyCodes::Keypad0 && code <= KeyCodes::Keypad9) {
        return VirtualKey{FirstKeypadDigitKey + (code - KeyCodes::Keypad0), KeyExtension::Normal};
    }
    // The keypad Enter is sent back as Enter with the extended flag, the only form VkToKeyName
    // reads as "NPAD Enter".
    if (code == KeyCodes::KeypadEnter) {
        return VirtualKey{EnterKey, KeyExtension::Extended};
    }
    // The navigation KeyCodes sit in rows 0x21..0x2E, and most of those codes are in
    // KeypadWithoutNumLock. Unflagged, VkToKeyName would read them as keypad keys; for example,
    // Insert's row 0x2D would become NPAD 0. The extended flag keeps each one on its own row.
    const KeyExtension extension =
        code >= KeyCodes::FirstNavigation && code <= KeyCodes::LastNavigation
            ? KeyExtension::Extended
            : KeyExtension::Normal;
    // This is a linear search of all 256 rows that returns the first row carrying the code. A code
    // that no row carries, such as a mouse button, runs to the end and gets nothing.
    for (std::uint32_t virtualKey = 0; virtualKey < KeyNameTable.size(); ++virtualKey) {
        if (KeyNameTable[virtualKey].code == code) {
            return VirtualKey{virtualKey, extension};
        }
    }
    return std::nullopt;
}

// Because KeyCodeToVk chooses the extension flag, the name read back is that of the code itself.
// For example, PageUp 0x42 becomes virtual key 0x21 with the flag, which reads back as "PageUp",
// and KeypadEnter reads back as "NPAD Enter".
QString KeyCodeName(KeyCode code) {
    const std::optional<VirtualKey> key = KeyCodeToVk(code);
    // KeyCodes with no key (0, the mouse buttons, codes without a row and codes from 0x8E on) get
    // the empty name. Callers such as CombinationText test for that.
    if (!key) {
        return {};
    }
    return VkToKeyName(key->code, key->extension).name;
}

// Both macro modes show the record's macro name, the fire-click mode shows the single key stored
// in the function part, and the combo mode shows modifiers plus key. `record` is not const because
// the macro modes go through DisplayName.
QString ActionText(DialogMode mode, ActionRecord& record) {
    switch (mode) {
    case DialogMode::MacroManager:
    case DialogMode::SelectMacro:
        return record.DisplayName();
    case DialogMode::FireClick:
        // A singleCode with no key name, such as 0, gives an empty text, not a placeholder.
        return KeyCodeName(record.functionPart.singleCode);
    case DialogMode::Combo:
        return CombinationText(record);
    }
    // This is reached only by a DialogMode value outside its four enumerators, which then gives an
    // empty text.
    return {};
}

} // namespace wgmouse
