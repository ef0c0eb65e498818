#pragma once

// The rows of the language table the macro manager window shows, one owner
// for each number so the captions, the record button and the questions read
// the same row.
namespace wgmouse::SetupRows {

inline constexpr int KeyboardKeys = 17;
inline constexpr int ComboKey = 19;
inline constexpr int WindowsKey = 57;
inline constexpr int ControlKey = 62;
inline constexpr int AltKey = 63;
inline constexpr int ShiftKey = 64;
inline constexpr int RepeatCount = 66;
inline constexpr int RepeatUntilPressedAgain = 67;
inline constexpr int RepeatWhileHeld = 68;
inline constexpr int MacroManager = 54;
inline constexpr int Select = 55;
inline constexpr int StartRecording = 69;
inline constexpr int StopRecording = 70;
inline constexpr int RecordDelays = 71;
inline constexpr int NewMacro = 72;
inline constexpr int DeleteMacro = 73;
inline constexpr int Ok = 85;
inline constexpr int Cancel = 86;
inline constexpr int SelectMacroFirst = 105;
inline constexpr int SureToDelete = 106;
inline constexpr int SingleKey = 107;
inline constexpr int MacroDefinitions = 108;
inline constexpr int KeySequence = 109;

} // namespace wgmouse::SetupRows
