#pragma once

#include "platform/settings/desktop_choice.h"
#include "platform/settings/original_desktop_values.h"
#include "platform/settings/system_mouse_settings.h"

#include <QProcessEnvironment>
#include <memory>

namespace wgmouse {

// The settings of the desktop this program runs on, chosen from
// XDG_CURRENT_DESKTOP (or, where that is unset, from what the session shows).
// Where the desktop keeps pointer settings per device, only `mouse`'s devices
// are read and written. The desktop's store is reached only when a setting is
// first read or written.
//
// Before a setting is first changed on a desktop (for the gaming mouse's
// device, where settings are per device), the desktop's value is kept in
// `originalsFile`; a setting whose value cannot be kept is not changed.
// RestoreOriginalValues() puts those values back.
class DesktopMouseSettings final : public SystemMouseSettings {
public:
    DesktopMouseSettings(PointerDeviceId mouse, const QString& originalsFile);
    ~DesktopMouseSettings() override;

    bool Has(MouseSetting setting) const override;
    std::optional<MouseAccelerationParameters> ReadMouseParameters() override;
    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override;
    std::optional<int> ReadMouseSpeed() override;
    bool WriteMouseSpeed(int speed) override;
    std::optional<int> ReadDoubleClickTime() override;
    bool WriteDoubleClickTime(int milliseconds) override;
    std::optional<int> ReadWheelScrollLines() override;
    bool WriteWheelScrollLines(int lines) override;

    // Writes back the values the desktop had before this program changed
    // them, and forgets each one that is back in place. Answers a step for
    // each setting that had a kept value: Written or Refused.
    DesktopSteps RestoreOriginalValues();

private:
    SystemMouseSettings& Backend();
    QString OriginalKey(MouseSetting setting) const;
    std::optional<int> Read(MouseSetting setting);
    bool Write(MouseSetting setting, int value);
    bool KeepOriginal(MouseSetting setting);

    QProcessEnvironment environment_;
    DesktopKind desktop_;
    PointerDeviceId mouse_;
    OriginalDesktopValues originals_;
    std::unique_ptr<SystemMouseSettings> backend_;
};

// A setting's name for people and files: "acceleration", "speed",
// "double-click", "wheel-lines".
QString MouseSettingName(MouseSetting setting);

// The file of the data folder that keeps the user's own values.
inline constexpr char DesktopOriginalsFileName[] = "desktopOriginals.txt";

// The desktop's settings for `mouse`, with the user's own values kept in
// `originalsFile` (a file of the data folder).
std::unique_ptr<DesktopMouseSettings> MakeDesktopMouseSettings(PointerDeviceId mouse,
                                                               const QString& originalsFile);

} // namespace wgmouse
