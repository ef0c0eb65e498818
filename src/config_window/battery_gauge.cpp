/*
 * Draws the link's battery reading on the frame skin. Show keeps the reading and calls Redraw.
 * Redraw sets the level bar's low mark from the edited profile, then the bar's level and the
 * level's picture, and does nothing while the frame skin is missing.
 */
#include "config_window/battery_gauge.h"

#include "window_parts/battery_pictures.h"

namespace wgmouse {

namespace {

const QString BatteryLevelControl = QStringLiteral("Battery");
const QString BatteryPictureControl = QStringLiteral("BatteryImage");

} // namespace

void BatteryGauge::Show(const BatteryReading& reading) {
    reading_ = reading;
    Redraw();
}

void BatteryGauge::Redraw() {
    TSkin* frame = skins_.frame.get();
    if (frame == nullptr) {
        return;
    }
    frame->SetLevelThreshold(BatteryLevelControl, LowBatteryMarkPercent(profiles_.Edited()));
    frame->SetLevelValue(BatteryLevelControl, reading_.level);
    frame->LoadImageBox(BatteryPictureControl, skinsFolder_,
                        BatteryPictureFile(reading_.imageIndex));
}

} // namespace wgmouse
