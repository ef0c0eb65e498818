#include "english_text.h"

#include <array>
#include <utility>

namespace wgmouse::skingen {

namespace {

// Only the rows the skins use: labels drawn into the artwork and the longest
// captions the program puts on each kind of control.
constexpr std::array<std::pair<int, const char*>, 51> Rows{{
    {15, "Middle Button"},
    {17, "Keyboard keys"},
    {19, "Combo Key"},
    {54, "Macro Manager"},
    {55, "Select"},
    {57, "WIN"},
    {61, "Warning!"},
    {62, "CTRL"},
    {63, "ALT"},
    {64, "SHIFT"},
    {65, "The number of times (0~255,0 said button release end)"},
    {66, "Repeated a specified number of times"},
    {67, "Repeat until the button is pressed again"},
    {68, "Repeat until the button release"},
    {69, "Start Recording"},
    {70, "Stop Recording"},
    {71, "The delay time between the recording button"},
    {72, "New"},
    {73, "Delete"},
    {74, "Repeat Delay Time"},
    {77, "English"},
    {78, "GENERAL"},
    {79, "DPI / LIGHT"},
    {80, "Profile"},
    {81, "Save As"},
    {82, "Load File"},
    {83, "Restore"},
    {84, "Restore All"},
    {85, "OK"},
    {86, "Cancel"},
    {87, "Apply"},
    {88, "Mouse Double Click Speed"},
    {89, "Mouse Point Speed"},
    {90, "Mouse Scroll Speed"},
    {91, "Enhance Pointer Precision"},
    {92, "POLLING RATE"},
    {93, "DPI"},
    {94, "PROFILE COLOR"},
    {95, "DPI COLOR"},
    {96, "BRIGHTNESS"},
    {97, "BREATHING"},
    {98, "DPI indicator"},
    {102, "Reset All profile to factory settings"},
    {104, "We recommend saving before resetting your profile!"},
    {105, "Before you start recording, please select the macro!"},
    {107, "(Single key)"},
    {108, "Macro definitions"},
    {109, "Key sequence"},
    {110, "Lower Power"},
    {111, "Moderate Power"},
    {112, "High Power"},
}};

} // namespace

QString EnglishRow(int row) {
    for (const auto& [number, text] : Rows) {
        if (number == row) {
            return QString::fromUtf8(text);
        }
    }
    return {};
}

} // namespace wgmouse::skingen
