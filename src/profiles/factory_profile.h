#pragma once

#include "profiles/profile_record.h"

#include <array>
#include <string_view>

namespace wgmouse {

// The button-function menu items whose functions the buttons of a factory
// profile carry, button 0 first.
extern const std::array<std::string_view, ButtonCount> DefaultButtonItems;

// The factory profile of profile index 0..4 ("Default1" … "Default5"), with its
// checksum stored.
ProfileRecord FactoryProfile(int profileIndex);

} // namespace wgmouse
