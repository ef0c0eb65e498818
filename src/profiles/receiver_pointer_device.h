#pragma once

#include "platform/settings/system_mouse_settings.h"
#include "profiles/app_settings.h"

#include <cstdint>

namespace wgmouse {

// The receiver's pointer device among the desktop's: the IDs config.ini names.
inline PointerDeviceId ReceiverPointerDevice(const AppSettings& settings) {
    return {static_cast<std::uint16_t>(settings.vendorId),
            static_cast<std::uint16_t>(settings.productId)};
}

} // namespace wgmouse
