/*
 * Keeps the desktop's mouse settings in public fields that tests set directly, and logs every
 * write attempt in `writes` as text such as "speed 10". Reads hand back the field as it is, so a
 * field cleared to no value makes that read fail. `refusing` and `lacked` let a test make writes
 * fail or settings appear absent.
 */
#pragma once

#include "platform/settings/system_mouse_settings.h"

#include <QStringList>

namespace wgmouse::testing {

// Desktop mouse settings in memory; a missing value reads as failed.
class MemoryMouseSettings final : public SystemMouseSettings {
public:
    // Only `lacked` decides this; the matching read still returns its field.
    bool Has(MouseSetting setting) const override { return !lacked.contains(setting); }
    std::optional<MouseAccelerationParameters> ReadMouseParameters() override { return parameters; }
    bool WriteMouseParameters(const MouseAccelerationParameters& value) override {
        // The attempt is logged before the refusal check, so refused writes show up in `writes`
        // too, while the stored value stays unchanged.
        writes << QStringLiteral("acceleration %1").arg(value.acceleration);
        if (refusing) {
            return false;
        }
        parameters = value;
        return true;
    }
    std::optional<int> ReadMouseSpeed() override { return speed; }
    bool WriteMouseSpeed(int value) override {
        writes << QStringLiteral("speed %1").arg(value);
        if (refusing) {
            return false;
        }
        speed = value;
        return true;
    }
    std::optional<int> ReadDoubleClickTime() override { return doubleClickTime; }
    bool WriteDoubleClickTime(int value) override {
        writes << QStringLiteral("double-click %1").arg(value);
        if (refusing) {
            return false;
        }
        doubleClickTime = value;
        return true;
    }
    std::optional<int> ReadWheelScrollLines() override { return wheelLines; }
    bool WriteWheelScrollLines(int value) override {
        writes << QStringLiteral("wheel %1").arg(value);
        if (refusing) {
            return false;
        }
        wheelLines = value;
        return true;
    }

    // Starting values, which a test may overwrite or clear.
    std::optional<MouseAccelerationParameters> parameters = MouseAccelerationParameters{6, 10, 0};
    std::optional<int> speed = 10;
    std::optional<int> doubleClickTime = 550;
    std::optional<int> wheelLines = 3;
    QStringList writes;
    // Every write is tried but not taken.
    bool refusing = false;
    // The settings the desktop is to lack.
    QList<MouseSetting> lacked;
};

} // namespace wgmouse::testing
