#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace wgmouse {

// The three mouse parameters of the other platform's settings call: two
// acceleration thresholds and the acceleration (0 = off).
struct MouseAccelerationParameters {
    int threshold1 = 0;
    int threshold2 = 0;
    int acceleration = 0;
};

// The desktop's mouse settings that a profile carries. A read answers nothing
// when the desktop has no such setting (or no settings store at all); a write
// says whether it was taken. Values use the units of the profile: pointer
// speed 1..20, double-click time in milliseconds, wheel lines per notch.
class SystemMouseSettings {
public:
    virtual ~SystemMouseSettings() = default;

    virtual std::optional<MouseAccelerationParameters> ReadMouseParameters() = 0;
    virtual bool WriteMouseParameters(const MouseAccelerationParameters& parameters) = 0;
    virtual std::optional<int> ReadMouseSpeed() = 0;
    virtual bool WriteMouseSpeed(int speed) = 0;
    virtual std::optional<int> ReadDoubleClickTime() = 0;
    virtual bool WriteDoubleClickTime(int milliseconds) = 0;
    virtual std::optional<int> ReadWheelScrollLines() = 0;
    virtual bool WriteWheelScrollLines(int lines) = 0;
};

// A desktop without mouse settings: every read fails, so nothing is ever
// written. For tools that must leave the desktop alone.
class NoSystemMouseSettings final : public SystemMouseSettings {
public:
    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        return std::nullopt;
    }
    bool WriteMouseParameters(const MouseAccelerationParameters&) override { return false; }
    std::optional<int> ReadMouseSpeed() override { return std::nullopt; }
    bool WriteMouseSpeed(int) override { return false; }
    std::optional<int> ReadDoubleClickTime() override { return std::nullopt; }
    bool WriteDoubleClickTime(int) override { return false; }
    std::optional<int> ReadWheelScrollLines() override { return std::nullopt; }
    bool WriteWheelScrollLines(int) override { return false; }
};

inline constexpr const char* DesktopMouseSchemaId = "org.gnome.desktop.peripherals.mouse";

// The settings store of GNOME-family desktops (GSettings): pointer speed onto
// "speed", acceleration onto "accel-profile", double-click time onto
// "double-click". That schema has no wheel setting, so wheel reads fail.
std::unique_ptr<SystemMouseSettings>
MakeGSettingsMouseSettings(const QString& schemaId = QString::fromLatin1(DesktopMouseSchemaId));

// Pointer speed 1..20 onto the desktop's −1..1, 10 being the desktop's 0;
// each half of the range is linear. Values outside 1..20 are clamped.
double PointerSpeedToDesktopSpeed(int pointerSpeed);
// The pointer speed nearest to a desktop speed.
int DesktopSpeedToPointerSpeed(double desktopSpeed);

} // namespace wgmouse
