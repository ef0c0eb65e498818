/*
 * Converts between what the page controls show and what profiles store: slider positions and
 * pointer speed or double-click time, colour levels and screen colours, and report-rate codes and
 * radio names. The slider and channel mappings clamp at both ends, so input past a limit gives the
 * value at that limit. Each stored-to-control function inverts its control-to-stored partner
 * within the range.
 */
#include "config_window/value_mappings.h"

#include "profiles/setting_ranges.h"

namespace wgmouse {

namespace {

constexpr int PointerSpeedSlowest = PointerSpeedRange.lowest;
constexpr int PointerSpeedFastest = PointerSpeedRange.highest;
constexpr int PointerSpeedMiddle = MiddlePointerSpeed;
constexpr int DoubleClickShortest = DoubleClickTimeRange.lowest;
constexpr int DoubleClickLongest = DoubleClickTimeRange.highest;
constexpr int DoubleClickStep = 70;
constexpr int ChannelMaximum = 255;

} // namespace

int PointerSpeedFromPosition(int position) {
    if (position <= PointerSpeedMinimumPosition) {
        return PointerSpeedSlowest;
    }
    if (position >= PointerSpeedMaximumPosition) {
        return PointerSpeedFastest;
    }
    // Each slider step is two speed units away from the middle speed, so position p gives 2p plus
    // the middle speed.
    return 2 * position + PointerSpeedMiddle;
}

int PointerSpeedPosition(int storedSpeed) {
    if (storedSpeed <= PointerSpeedSlowest) {
        return PointerSpeedMinimumPosition;
    }
    if (storedSpeed >= PointerSpeedFastest) {
        return PointerSpeedMaximumPosition;
    }
    // C++ division rounds toward zero, which is the rounding the control uses.
    return (storedSpeed - PointerSpeedMiddle) / 2;
}

int DoubleClickTimeFromPosition(int position) {
    if (position <= DoubleClickMinimumPosition) {
        return DoubleClickShortest;
    }
    if (position >= DoubleClickMaximumPosition) {
        return DoubleClickLongest;
    }
    // Each step adds 70 ms, so position 2 gives the shortest time plus 140 ms.
    return DoubleClickStep * position + DoubleClickShortest;
}

int DoubleClickPosition(int storedMilliseconds) {
    if (storedMilliseconds <= DoubleClickShortest) {
        return DoubleClickMinimumPosition;
    }
    if (storedMilliseconds >= DoubleClickLongest) {
        return DoubleClickMaximumPosition;
    }
    // Both operands are positive here, so division rounds down.
    return (storedMilliseconds - DoubleClickShortest) / DoubleClickStep;
}

// Red is packed in the low byte, green in the second and blue in the third.
ColourRef ScreenColour(const ColourLevels& levels) {
    return static_cast<ColourRef>(ColourLevelIntensity(levels.red)) |
           static_cast<ColourRef>(ColourLevelIntensity(levels.green)) << 8 |
           static_cast<ColourRef>(ColourLevelIntensity(levels.blue)) << 16;
}

int ColourLevelOfChannel(int channel) {
    if (channel <= 0) {
        return 0;
    }
    // A channel at or past either end maps straight to level 0 or to the highest level.
    if (channel >= ChannelMaximum) {
        return MaximumColourLevel;
    }
    // The highest level whose shown intensity does not exceed the channel.
    // Plain rounding down of channel * 9 / 255 would turn the shown 28, 113
    // and 198 (levels 1, 4 and 7) into 0, 3 and 6, so an unchanged colour
    // would darken on every OK; the 4 is the rounding that intensity adds.
    constexpr int IntensityRounding = 4;
    return (channel * MaximumColourLevel + IntensityRounding) / ChannelMaximum;
}

QString ReportRateRadioName(std::uint8_t code) {
    constexpr std::uint8_t ShownForUnknownCode = 4;
    // A code that is not a report rate gets the radio of code 4.
    const std::uint8_t shown = IsReportRateCode(code) ? code : ShownForUnknownCode;
    return QStringLiteral("%1Hz").arg(ReportRateHz(shown));
}

std::optional<std::uint8_t> ReportRateOfRadio(const QString& controlName) {
    // Builds each known code's radio name and returns the first match, so this is the inverse of
    // ReportRateRadioName for valid codes. Any other name gives nothing.
    for (const std::uint8_t code : ReportRateCodes) {
        if (controlName == ReportRateRadioName(code)) {
            return code;
        }
    }
    return std::nullopt;
}

ColourLevels ColourLevelsOfScreenColour(ColourRef colour) {
    constexpr ColourRef ChannelMask = 0xFF;
    // Reads the channels in the byte order ScreenColour writes them: red low, then green, then
    // blue.
    return ColourLevels{
        static_cast<std::uint8_t>(ColourLevelOfChannel(static_cast<int>(colour & ChannelMask))),
        static_cast<std::uint8_t>(
            ColourLevelOfChannel(static_cast<int>((colour >> 8) & ChannelMask))),
        static_cast<std::uint8_t>(
            ColourLevelOfChannel(static_cast<int>((colour >> 16) & ChannelMask)))};
}

} // namespace wgmouse
