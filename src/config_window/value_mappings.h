#pragma once

// How the polling rate, pointer speed, double-click time and colour controls
// of the two pages translate between what a control shows and what a profile
// stores.

#include "platform/image/bitmap24.h"
#include "profiles/profile_record.h"
#include "profiles/report_rates.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace wgmouse {

// The pointer speed control runs -4..5; the profile stores the desktop's
// 1..20, two steps per position with 0 at the desktop's middle speed 10.
inline constexpr int PointerSpeedMinimumPosition = -4;
inline constexpr int PointerSpeedMaximumPosition = 5;
int PointerSpeedFromPosition(int position);
int PointerSpeedPosition(int storedSpeed);

// The double-click control runs 0..9; the profile stores milliseconds,
// 200..900 in steps of 70 except that the last position jumps to 900.
inline constexpr int DoubleClickMinimumPosition = 0;
inline constexpr int DoubleClickMaximumPosition = 9;
int DoubleClickTimeFromPosition(int position);
int DoubleClickPosition(int storedMilliseconds);

// Each polling rate has its radio button, named after the rate ("125Hz"). A
// stored code the mouse does not know shows as 500 Hz.
QString ReportRateRadioName(std::uint8_t code);
// The code of a polling-rate radio; none for any other control.
std::optional<std::uint8_t> ReportRateOfRadio(const QString& controlName);

// The colour a swatch shows for stored colour levels (0x00BBGGRR).
ColourRef ScreenColour(const ColourLevels& levels);
// The colour level of a picked channel value 0..255: the highest level not
// brighter than it, so 85, 170 and 255 give 3, 6 and 9 and every shown level
// comes back unchanged when the dialog is confirmed without a change.
int ColourLevelOfChannel(int channel);
ColourLevels ColourLevelsOfScreenColour(ColourRef colour);

} // namespace wgmouse
