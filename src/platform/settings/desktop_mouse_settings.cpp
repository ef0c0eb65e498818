#include "platform/settings/desktop_backends.h"
#include "platform/settings/desktop_choice.h"

#include <QStandardPaths>

namespace wgmouse {
namespace {

std::unique_ptr<SystemMouseSettings> MakeBackend(DesktopKind desktop,
                                                 const QProcessEnvironment& environment) {
    switch (desktop) {
    case DesktopKind::Gnome:
        return MakeGSettingsMouseSettings(GnomeMouseLayout);
    case DesktopKind::Cinnamon:
        return MakeGSettingsMouseSettings(CinnamonMouseLayout);
    case DesktopKind::Mate:
        return MakeGSettingsMouseSettings(MateMouseLayout);
    case DesktopKind::Kde:
        return MakeKdeMouseSettings(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation).mid(1),
            IsWaylandSession(environment));
    case DesktopKind::Xfce:
        return MakeXfceMouseSettings();
    case DesktopKind::Sway:
        return MakeSwayMouseSettings(environment.value(QStringLiteral("SWAYSOCK")));
    case DesktopKind::X11:
        return MakeX11MouseSettings(environment.value(QStringLiteral("DISPLAY")));
    case DesktopKind::None:
        break;
    }
    return std::make_unique<NoSystemMouseSettings>();
}

// Chooses the desktop at once but reaches its store only when a profile is
// first applied: start-up loads and connects nothing for it.
class DesktopMouseSettings final : public SystemMouseSettings {
public:
    DesktopMouseSettings()
        : environment_(QProcessEnvironment::systemEnvironment()),
          desktop_(ChooseDesktop(environment_)) {}

    bool Has(MouseSetting setting) const override { return DesktopHas(desktop_, setting); }

    std::optional<MouseAccelerationParameters> ReadMouseParameters() override {
        return Backend().ReadMouseParameters();
    }
    bool WriteMouseParameters(const MouseAccelerationParameters& parameters) override {
        return Backend().WriteMouseParameters(parameters);
    }
    std::optional<int> ReadMouseSpeed() override { return Backend().ReadMouseSpeed(); }
    bool WriteMouseSpeed(int speed) override { return Backend().WriteMouseSpeed(speed); }
    std::optional<int> ReadDoubleClickTime() override { return Backend().ReadDoubleClickTime(); }
    bool WriteDoubleClickTime(int milliseconds) override {
        return Backend().WriteDoubleClickTime(milliseconds);
    }
    std::optional<int> ReadWheelScrollLines() override { return Backend().ReadWheelScrollLines(); }
    bool WriteWheelScrollLines(int lines) override {
        return Backend().WriteWheelScrollLines(lines);
    }

private:
    SystemMouseSettings& Backend() {
        if (!backend_) {
            backend_ = MakeBackend(desktop_, environment_);
        }
        return *backend_;
    }

    QProcessEnvironment environment_;
    DesktopKind desktop_;
    std::unique_ptr<SystemMouseSettings> backend_;
};

} // namespace

std::unique_ptr<SystemMouseSettings> MakeDesktopMouseSettings() {
    return std::make_unique<DesktopMouseSettings>();
}

} // namespace wgmouse
