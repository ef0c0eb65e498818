#pragma once

// The polling rates the mouse knows. The code a profile stores is the rate in
// Hz divided by 125 (ReportRateHz).

#include "profiles/profile_record.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace wgmouse {

// Slowest first.
inline constexpr std::array<std::uint8_t, 4> ReportRateCodes = {1, 2, 4, 8};

constexpr bool IsReportRateCode(int code) {
    return std::find(ReportRateCodes.begin(), ReportRateCodes.end(), code) != ReportRateCodes.end();
}

} // namespace wgmouse
