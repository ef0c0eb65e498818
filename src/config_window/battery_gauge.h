#pragma once

#include "config_window/main_skin_set.h"
#include "device/device_link_events.h"
#include "profiles/profile_table.h"

#include <QString>

namespace wgmouse {

// The battery on the window's frame: the level bar with the edited profile's
// low mark, and the picture of the level. It keeps the last reading of the
// link, so a change of the edited profile redraws the mark without asking the
// mouse again.
class BatteryGauge {
public:
    BatteryGauge(MainSkinSet& skins, const QString& skinsFolder, const ProfileTable& profiles)
        : skins_(skins), skinsFolder_(skinsFolder), profiles_(profiles) {}

    void Show(const BatteryReading& reading);
    // Draws the last reading again, with the mark of the profile edited now.
    void Redraw();

private:
    MainSkinSet& skins_;
    const QString& skinsFolder_;
    const ProfileTable& profiles_;
    BatteryReading reading_;
};

} // namespace wgmouse
