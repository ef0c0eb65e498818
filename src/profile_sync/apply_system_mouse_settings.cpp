#include "profile_sync/apply_system_mouse_settings.h"

namespace wgmouse {
namespace {

constexpr int SlowestPointer = 1;
constexpr int FastestPointer = 20;
constexpr int ShortestDoubleClick = 200;
constexpr int LongestDoubleClick = 900;
constexpr int FewestWheelLines = 1;
constexpr int MostWheelLines = 10;

bool Within(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

// One setting's step: read, compare, write only what differs.
template <typename Read, typename Write>
DesktopStepResult Step(SystemMouseSettings& settings, MouseSetting setting, bool inRange,
                       int wanted, Read read, Write write) {
    if (!inRange) {
        return DesktopStepResult::LeftAlone;
    }
    if (!settings.Has(setting)) {
        return DesktopStepResult::NotOnDesktop;
    }
    const std::optional<int> current = read();
    if (!current) {
        return DesktopStepResult::Unreadable;
    }
    if (*current == wanted) {
        return DesktopStepResult::AlreadySet;
    }
    return write(wanted) ? DesktopStepResult::Written : DesktopStepResult::Refused;
}

} // namespace

DesktopSteps ApplySystemMouseSettings(const ProfileRecord& profile, SystemMouseSettings& settings) {
    // The thresholds are the desktop's own and are written back as read.
    std::optional<MouseAccelerationParameters> parameters;
    const int acceleration = profile.enhancePointerPrecision;
    const int speed = profile.pointerSpeed.Value();
    const int doubleClick = profile.doubleClickTime.Value();
    const int wheelLines = profile.wheelScrollLines.Value();
    return {
        {MouseSetting::Acceleration,
         Step(
             settings, MouseSetting::Acceleration, Within(acceleration, 0, 1), acceleration,
             [&]() -> std::optional<int> {
                 parameters = settings.ReadMouseParameters();
                 if (!parameters) {
                     return std::nullopt;
                 }
                 return parameters->acceleration != 0 ? 1 : 0;
             },
             [&](int wanted) {
                 parameters->acceleration = wanted;
                 return settings.WriteMouseParameters(*parameters);
             })},
        {MouseSetting::PointerSpeed,
         Step(
             settings, MouseSetting::PointerSpeed, Within(speed, SlowestPointer, FastestPointer),
             speed, [&] { return settings.ReadMouseSpeed(); },
             [&](int wanted) { return settings.WriteMouseSpeed(wanted); })},
        {MouseSetting::DoubleClickTime,
         Step(
             settings, MouseSetting::DoubleClickTime,
             Within(doubleClick, ShortestDoubleClick, LongestDoubleClick), doubleClick,
             [&] { return settings.ReadDoubleClickTime(); },
             [&](int wanted) { return settings.WriteDoubleClickTime(wanted); })},
        {MouseSetting::WheelScrollLines,
         Step(
             settings, MouseSetting::WheelScrollLines,
             Within(wheelLines, FewestWheelLines, MostWheelLines), wheelLines,
             [&] { return settings.ReadWheelScrollLines(); },
             [&](int wanted) { return settings.WriteWheelScrollLines(wanted); })},
    };
}

} // namespace wgmouse
