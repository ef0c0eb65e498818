/*
 * Tests desktop detection: ChooseDesktop over a table of environments, DesktopHas for which mouse
 * settings each desktop's store holds, and IsWaylandSession. The table shows the order of
 * evidence: WGMOUSE_DESKTOP wins over everything, in any case, including "none"; then
 * XDG_CURRENT_DESKTOP, whose colon-separated entries are checked, so "ubuntu:GNOME", Budgie and
 * Unity map to Gnome; then SWAYSOCK for an unknown desktop. With XDG_CURRENT_DESKTOP unset,
 * KDE_FULL_SESSION, DESKTOP_SESSION and MATE_DESKTOP_SESSION_ID are consulted. An unknown desktop
 * or no desktop variable with DISPLAY gives X11, unless the session type is wayland, and an
 * environment with nothing gives None.
 */
#include "platform/settings/desktop_choice.h"

#include <gtest/gtest.h>

namespace wgmouse {
namespace {

struct ChoiceCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> variables;
    DesktopKind desktop;
};

class ChooseDesktopTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseDesktopTest, choosesTheDesktopsBackend) {
    // Starts empty rather than from the system, so only the table's variables count.
    QProcessEnvironment environment;
    for (const auto& [name, value] : GetParam().variables) {
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    EXPECT_EQ(ChooseDesktop(environment), GetParam().desktop);
}

// The name printer uses each case's what as the test name, so each must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseDesktopTest,
    ::testing::Values(
        ChoiceCase{"gnome", {{"XDG_CURRENT_DESKTOP", "GNOME"}}, DesktopKind::Gnome},
        ChoiceCase{"ubuntuNamesItselfFirst",
                   {{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"}},
                   DesktopKind::Gnome},
        ChoiceCase{"budgie", {{"XDG_CURRENT_DESKTOP", "Budgie:GNOME"}}, DesktopKind::Gnome},
        ChoiceCase{"unity", {{"XDG_CURRENT_DESKTOP", "Unity"}}, DesktopKind::Gnome},
        ChoiceCase{"cinnamon", {{"XDG_CURRENT_DESKTOP", "X-Cinnamon"}}, DesktopKind::Cinnamon},
        ChoiceCase{"mate", {{"XDG_CURRENT_DESKTOP", "MATE"}}, DesktopKind::Mate},
        ChoiceCase{"kde", {{"XDG_CURRENT_DESKTOP", "KDE"}}, DesktopKind::Kde},
        ChoiceCase{"xfce", {{"XDG_CURRENT_DESKTOP", "XFCE"}}, DesktopKind::Xfce},
        ChoiceCase{"sway", {{"XDG_CURRENT_DESKTOP", "sway"}}, DesktopKind::Sway},
        ChoiceCase{"anotherCompositorWithSwaysSocket",
                   {{"XDG_CURRENT_DESKTOP", "Hyprland"}, {"SWAYSOCK", "/run/user/1/s.sock"}},
                   DesktopKind::Sway},
        ChoiceCase{
            "lxqtOnX11", {{"XDG_CURRENT_DESKTOP", "LXQt"}, {"DISPLAY", ":0"}}, DesktopKind::X11},
        ChoiceCase{"unknownWaylandDesktopHasNone",
                   {{"XDG_CURRENT_DESKTOP", "Hyprland"},
                    {"DISPLAY", ":0"},
                    {"XDG_SESSION_TYPE", "wayland"}},
                   DesktopKind::None},
        ChoiceCase{"unsetFallsBackToKdesSessionVariable",
                   {{"KDE_FULL_SESSION", "true"}},
                   DesktopKind::Kde},
        ChoiceCase{"unsetFallsBackToTheSessionName",
                   {{"DESKTOP_SESSION", "xfce"}, {"DISPLAY", ":0"}},
                   DesktopKind::Xfce},
        ChoiceCase{"unsetFallsBackToMatesSessionVariable",
                   {{"MATE_DESKTOP_SESSION_ID", "this-is-deprecated"}},
                   DesktopKind::Mate},
        ChoiceCase{"bareX11Session", {{"DISPLAY", ":1"}}, DesktopKind::X11},
        ChoiceCase{"noSessionAtAll", {}, DesktopKind::None},
        ChoiceCase{"theUsersChoiceComesFirst",
                   {{"WGMOUSE_DESKTOP", "kde"}, {"XDG_CURRENT_DESKTOP", "GNOME"}},
                   DesktopKind::Kde},
        ChoiceCase{"theUsersChoiceOfNone",
                   {{"WGMOUSE_DESKTOP", "none"}, {"XDG_CURRENT_DESKTOP", "GNOME"}},
                   DesktopKind::None},
        ChoiceCase{"theUsersChoiceOfX11",
                   {{"WGMOUSE_DESKTOP", "X11"}, {"XDG_CURRENT_DESKTOP", "GNOME"}},
                   DesktopKind::X11}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.what); });

// Spot checks, except Kde, which must have all four settings, and None, which has none.
TEST(DesktopHas, eachDesktopHasWhatItsStoreHolds) {
    EXPECT_FALSE(DesktopHas(DesktopKind::Gnome, MouseSetting::WheelScrollLines));
    EXPECT_TRUE(DesktopHas(DesktopKind::Mate, MouseSetting::Acceleration));
    for (const MouseSetting setting :
         {MouseSetting::Acceleration, MouseSetting::PointerSpeed, MouseSetting::DoubleClickTime,
          MouseSetting::WheelScrollLines}) {
        EXPECT_TRUE(DesktopHas(DesktopKind::Kde, setting));
        EXPECT_FALSE(DesktopHas(DesktopKind::None, setting));
    }
    EXPECT_FALSE(DesktopHas(DesktopKind::Xfce, MouseSetting::Acceleration));
    EXPECT_FALSE(DesktopHas(DesktopKind::Sway, MouseSetting::DoubleClickTime));
    EXPECT_FALSE(DesktopHas(DesktopKind::X11, MouseSetting::PointerSpeed));
}

TEST(IsWaylandSession, sessionTypeDecidesBeforeTheDisplaySocket) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    EXPECT_TRUE(IsWaylandSession(environment));
    // A session type of x11 overrides the presence of a Wayland socket.
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    EXPECT_FALSE(IsWaylandSession(environment));
}

} // namespace
} // namespace wgmouse
