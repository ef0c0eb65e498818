#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace wgmouse {

// The three mouse parameters of the other platform's settings call: two
// acceleration thresholds and the acceleration (0 = off).
struct MouseAccelerationParameters {
    int threshold1 = 0;
    int threshold2 = 0;
    int acceleration = 0;
};

// The four desktop settings a profile carries.
enum class MouseSetting { Acceleration, PointerSpeed, DoubleClickTime, WheelScrollLines };

// The gaming mouse among the desktop's pointer devices: the receiver's USB
// vendor and product IDs, which its pointer device carries too. Desktops that
// keep pointer settings per device change only this one's.
struct PointerDeviceId {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    friend bool operator==(const PointerDeviceId&, const PointerDeviceId&) = default;
};

// How one setting's step of a desktop write ended, for the window to show.
enum class DesktopStepResult {
    Written,
    AlreadySet,   // the desktop has the wanted value: nothing written
    LeftAlone,    // the profile's value is outside the range: the desktop keeps its own
    NotOnDesktop, // the desktop has no such setting
    Unreadable,   // the desktop's store (or the gaming mouse's device) cannot be read
    Refused,      // the store did not take the write
};

struct DesktopStep {
    MouseSetting setting;
    DesktopStepResult result;

    friend bool operator==(const DesktopStep&, const DesktopStep&) = default;
};
using DesktopSteps = std::vector<DesktopStep>;

// The desktop's mouse settings that a profile carries. A read answers nothing
// when the desktop has no such setting (or no settings store at all); a write
// says whether it was taken. Values use the units of the profile: pointer
// speed 1..20, double-click time in milliseconds, wheel lines per notch.
class SystemMouseSettings {
public:
    virtual ~SystemMouseSettings() = default;

    // Whether the desktop has such a setting at all, whatever its store's
    // state: the configuration window tells the user about the others.
    virtual bool Has(MouseSetting setting) const = 0;

    virtual std::optional<MouseAccelerationParameters> ReadMouseParameters() = 0;
    virtual bool WriteMouseParameters(const MouseAccelerationParameters& parameters) = 0;
    virtual std::optional<int> ReadMouseSpeed() = 0;
    virtual bool WriteMouseSpeed(int speed) = 0;
    virtual std::optional<int> ReadDoubleClickTime() = 0;
    virtual bool WriteDoubleClickTime(int milliseconds) = 0;
    virtual std::optional<int> ReadWheelScrollLines() = 0;
    virtual bool WriteWheelScrollLines(int lines) = 0;

    // The pointer speed in the desktop's own unit (libinput's -1..1, MATE's
    // or Xfce's), so that the user's own value can be kept and put back
    // exactly: the profile's 20 steps would round it. Nothing where the
    // desktop has no such unit.
    virtual std::optional<double> ReadDesktopSpeed() { return std::nullopt; }
    virtual bool WriteDesktopSpeed(double) { return false; }
};

// The base of a desktop that lacks some of the settings: each one it does
// not override reads as failed, so it is never written.
class PartialMouseSettings : public SystemMouseSettings {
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

// A desktop without mouse settings: every read fails, so nothing is ever
// written. For tools that must leave the desktop alone.
class NoSystemMouseSettings final : public PartialMouseSettings {
public:
    bool Has(MouseSetting) const override { return false; }
};

} // namespace wgmouse
