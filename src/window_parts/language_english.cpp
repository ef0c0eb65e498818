#include "window_parts/language_table.h"

namespace wgmouse {

// The English interface texts. Row 3 begins with a space; rows 9 and 93, and
// rows 38 and 72, hold the same text but are different rows.
const LanguageRows EnglishLanguageRows = {
    u"LB",                                                                          // 0
    u"RB",                                                                          // 1
    u"MB",                                                                          // 2
    u" Click",                                                                      // 3
    u"Fire Key",                                                                    // 4
    u"Control panel",                                                               // 5
    u"Exit",                                                                        // 6
    u"Macro",                                                                       // 7
    u"Multimedia",                                                                  // 8
    u"DPI",                                                                         // 9
    u"Report rate",                                                                 // 10
    u"Edit",                                                                        // 11
    u"Windows",                                                                     // 12
    u"Click",                                                                       // 13
    u"Right Click",                                                                 // 14
    u"Middle Button",                                                               // 15
    u"Double Click",                                                                // 16
    u"Keyboard keys",                                                               // 17
    u"Mouse click",                                                                 // 18
    u"Combo Key",                                                                   // 19
    u"Backward",                                                                    // 20
    u"Forward",                                                                     // 21
    u"Media player",                                                                // 22
    u"Prev Track",                                                                  // 23
    u"Next Track",                                                                  // 24
    u"Play / Pause",                                                                // 25
    u"Stop",                                                                        // 26
    u"Mute",                                                                        // 27
    u"Volume +",                                                                    // 28
    u"Volume -",                                                                    // 29
    u"DPI cycle",                                                                   // 30
    u"DPI +",                                                                       // 31
    u"DPI -",                                                                       // 32
    u"Report rate cycle",                                                           // 33
    u"Report rate+",                                                                // 34
    u"Report rate-",                                                                // 35
    u"Copy",                                                                        // 36
    u"Cut",                                                                         // 37
    u"New",                                                                         // 38
    u"Open",                                                                        // 39
    u"Paste",                                                                       // 40
    u"Print",                                                                       // 41
    u"Redo",                                                                        // 42
    u"Save",                                                                        // 43
    u"Select All",                                                                  // 44
    u"Undo",                                                                        // 45
    u"My computer",                                                                 // 46
    u"HOME",                                                                        // 47
    u"Close windows",                                                               // 48
    u"Search",                                                                      // 49
    u"Maximized",                                                                   // 50
    u"Minimized",                                                                   // 51
    u"Show Desktop",                                                                // 52
    u"Run",                                                                         // 53
    u"Macro Manager",                                                               // 54
    u"Select",                                                                      // 55
    u"Disable",                                                                     // 56
    u"WIN",                                                                         // 57
    u"Mail",                                                                        // 58
    u"WWW Search",                                                                  // 59
    u"File",                                                                        // 60
    u"Warning!",                                                                    // 61
    u"CTRL",                                                                        // 62
    u"ALT",                                                                         // 63
    u"SHIFT",                                                                       // 64
    u"The number of times (0~255,0 said button release end)",                       // 65
    u"Repeated a specified number of times",                                        // 66
    u"Repeat until the button is pressed again",                                    // 67
    u"Repeat until the button release",                                             // 68
    u"Start Recording",                                                             // 69
    u"Stop Recording",                                                              // 70
    u"The delay time between the recording button",                                 // 71
    u"New",                                                                         // 72
    u"Delete",                                                                      // 73
    u"Repeat Delay Time",                                                           // 74
    u"Delete Macro?",                                                               // 75
    u"Rename",                                                                      // 76
    u"English",                                                                     // 77
    u"GENERAL",                                                                     // 78
    u"DPI / LIGHT",                                                                 // 79
    u"Profile",                                                                     // 80
    u"Save As",                                                                     // 81
    u"Load File",                                                                   // 82
    u"Restore",                                                                     // 83
    u"Restore All",                                                                 // 84
    u"OK",                                                                          // 85
    u"Cancel",                                                                      // 86
    u"Apply",                                                                       // 87
    u"Mouse Double Click Speed",                                                    // 88
    u"Mouse Point Speed",                                                           // 89
    u"Mouse Scroll Speed",                                                          // 90
    u"Enhance Pointer Precision",                                                   // 91
    u"POLLING RATE",                                                                // 92
    u"DPI",                                                                         // 93
    u"PROFILE COLOR",                                                               // 94
    u"DPI COLOR",                                                                   // 95
    u"BRIGHTNESS",                                                                  // 96
    u"BREATHING",                                                                   // 97
    u"DPI indicator",                                                               // 98
    u"At least one key must be \"click.\"",                                         // 99
    u"Reset current profile to factory settings",                                   // 100
    u"Are you sure you want to reset the current profile to the factory settings?", // 101
    u"Reset All profile to factory settings",                                       // 102
    u"Are you sure you want to reset all modes to the factory settings?",           // 103
    u"We recommend saving before resetting your profile!",                          // 104
    u"Before you start recording, please select the macro!",                        // 105
    u"Sure to delete the selected macro?",                                          // 106
    u"(Single key)",                                                                // 107
    u"Macro definitions",                                                           // 108
    u"Key sequence",                                                                // 109
    u"Lower Power",                                                                 // 110
    u"Moderate Power",                                                              // 111
    u"High Power",                                                                  // 112
    u"The profile could not be saved to this file.",                                // 113
    u"Minimize",                                                                    // 114
    u"Close",                                                                       // 115
    u"Web site",                                                                    // 116
    u"Help",                                                                        // 117
    u"New profile",                                                                 // 118
    u"Rename profile",                                                              // 119
    u"Battery",                                                                     // 120
    u"Light color",                                                                 // 121
    u"Steady light",                                                                // 122
    u"Breathing light",                                                             // 123
    u"DPI level ",                                                                  // 124
    u"DPI color ",                                                                  // 125
    u"Scroll by lines",                                                             // 126
    u"Scroll one page",                                                             // 127
    u"%1 Hz",                                                                       // 128
    u"Not applied: your desktop has no such setting.",                              // 129
    // The desktop notifications and their tray menu.
    u"Notifications",                                       // 130
    u"Battery low",                                         // 131
    u"Fully charged",                                       // 132
    u"DPI changed on the mouse",                            // 133
    u"Profile switched by a rule",                          // 134
    u"Profile not written",                                 // 135
    u"Mouse battery low",                                   // 136
    u"%1 % left. Connect the charging cable soon.",         // 137
    u"%1 % left. Charge the mouse now: it will stop soon.", // 138
    u"Mouse fully charged",                                 // 139
    u"You can unplug the charging cable.",                  // 140
    u"DPI level %1",                                        // 141
    u"%1 DPI",                                              // 142
    u"Profile switched",                                    // 143
    u"Profile %1 is active for %2.",                        // 144
    u"Profile not written to the mouse",                    // 145
    u"The mouse did not take the profile. Open the control panel and press Apply, or plug the "
    u"receiver in again.",             // 146
    u"Warn when the battery is below", // 147
};

} // namespace wgmouse
