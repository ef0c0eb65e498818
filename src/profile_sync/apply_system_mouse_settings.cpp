/*
 * Brings the desktop's mouse settings to a profile's values, one setting at a time. Each setting
 * goes through Step, which tests the stored value's range, then whether the desktop has the
 * setting, then reads, compares and writes only on a difference. The read and write are lambdas
 * over SystemMouseSettings. Acceleration is read and written as a whole parameter set, so its read
 * keeps that set for the write.
 */
#include "profile_sync/apply_system_mouse_settings.h"

#include "platform/settings/mouse_setting_ranges.h"

namespace wgmouse {
namespace {

// Acceleration is off (0) or on (1); any other stored value leaves the
// desktop's own setting alone.
constexpr SettingRange AccelerationRange{0, 1};

// One setting's step: read, compare, write only what differs.
template <typename Read, typename Write>
DesktopStepResult Step(SystemMouseSettings& settings, MouseSetting setting, bool inRange,
                       int wanted, Read read, Write write) {
    // Checked first, so an out-of-range value never touches the desktop, even one that lacks the
    // setting.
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
    // The comparison uses the value after read has mapped it, so for acceleration any nonzero
    // desktop value counts as 1; a stored 1 then gives AlreadySet.
    if (*current == wanted) {
        return DesktopStepResult::AlreadySet;
    }
    return write(wanted) ? DesktopStepResult::Written : DesktopStepResult::Refused;
}

} // namespace

DesktopSteps ApplySystemMouseSettings(const ProfileRecord& profile, SystemMouseSettings& settings) {
    // The thresholds are the desktop's own and are written back as read.
    std::optional<MouseAccelerationParameters> parameters;
    // Each value is taken once here; the braced list below evaluates its steps left to right, so
    // acceleration is set first.
    const int acceleration = profile.enhancePointerPrecision;
    const int speed = profile.pointerSpeed.Value();
    const int doubleClick = profile.doubleClickTime.Value();
    const int wheelLines = profile.wheelScrollLines.Value();
    return {
        {MouseSetting::Acceleration, Step(
                                         settings, MouseSetting::Acceleration,
                                         AccelerationRange.Contains(acceleration), acceleration,
                                         [&]() -> std::optional<int> {
                                             // Kept for the write lambda, which Step calls only
                                             // after this read returned a value, so parameters is
                                             // set there.
                                             parameters = settings.ReadMouseParameters();
                                             if (!parameters) {
                                                 return std::nullopt;
                                             }
                                             return parameters->acceleration != 0 ? 1 : 0;
                                         },
                                         [&](int wanted) {
                                             // Only the acceleration field changes; the rest of
                                             // the set goes back as it was read.
                                             parameters->acceleration = wanted;
                                             return settings.WriteMouseParameters(*parameters);
                                         })},
        {MouseSetting::PointerSpeed,
         Step(
             settings, MouseSetting::PointerSpeed, PointerSpeedRange.Contains(speed), speed,
             [&] { return settings.ReadMouseSpeed(); },
             [&](int wanted) { return settings.WriteMouseSpeed(wanted); })},
        {MouseSetting::DoubleClickTime,
         Step(
             settings, MouseSetting::DoubleClickTime, DoubleClickTimeRange.Contains(doubleClick),
             doubleClick, [&] { return settings.ReadDoubleClickTime(); },
             [&](int wanted) { return settings.WriteDoubleClickTime(wanted); })},
        {MouseSetting::WheelScrollLines,
         Step(
             settings, MouseSetting::WheelScrollLines, WheelScrollLinesRange.Contains(wheelLines),
             wheelLines, [&] { return settings.ReadWheelScrollLines(); },
             [&](int wanted) { return settings.WriteWheelScrollLines(wanted); })},
    };
}

} // namespace wgmouse
