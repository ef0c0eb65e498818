// The main window with the mouse: arrival and removal, the tray icon and its
// menu, the lock while a profile is written, the battery display, the
// requests of other copies and the end of the program.

#include "main_window_fixture.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <functional>

namespace wgmouse::testing {
namespace {

using MainWindowDevice = MainWindowFixture;

TEST_F(MainWindowDevice, theFirstArrivalWritesTheProfileAndOpensTheWindow) {
    Start();

    PlugMouse();

    EXPECT_GT(CommandsReceived(), 0u);
    EXPECT_TRUE(window->Form().Visible());
    EXPECT_TRUE(ConfigItemEnabled());
    EXPECT_TRUE(window->Tray().CoolTrayIcon1().Enabled());
    EXPECT_TRUE(window->Form().ControlsEnabled());
}

TEST_F(MainWindowDevice, removingTheMouseHidesTheWindowAndTheNextArrivalKeepsItHidden) {
    Start();
    PlugMouse();

    UnplugMouse();
    EXPECT_FALSE(window->Form().Visible());
    EXPECT_FALSE(application.Terminated());

    const std::size_t before = CommandsReceived();
    PlugMouse();
    EXPECT_GT(CommandsReceived(), before);
    EXPECT_FALSE(window->Form().Visible());
}

TEST_F(MainWindowDevice, startedWithHideTheFirstArrivalWritesButKeepsTheWindowClosed) {
    Start(StartWord::Hide);

    PlugMouse();

    EXPECT_GT(CommandsReceived(), 0u);
    EXPECT_FALSE(window->Form().Visible());
    window->ConfigClick();
    EXPECT_TRUE(window->Form().Visible());
}

TEST_F(MainWindowDevice, withoutTheMouseNothingOpensTheWindow) {
    Start();

    window->ConfigClick();
    window->CoolTrayIcon1DblClick();
    window->HandleInstanceRequest(InstanceRequest::Show);

    EXPECT_FALSE(window->Form().Visible());
}

TEST_F(MainWindowDevice, aDoubleClickOnTheTrayIconOpensTheWindow) {
    Start(StartWord::Hide);
    PlugMouse();

    window->Tray().CoolTrayIcon1().OnDblClick()();

    EXPECT_TRUE(window->Form().Visible());
}

TEST_F(MainWindowDevice, theTrayMenuOpensTheWindowAndEndsTheProgram) {
    Start(StartWord::Hide);
    PlugMouse();
    TntPopupMenu& menu = window->Menus().trayIcon;
    ASSERT_EQ(menu.Items().Count(), 3);
    EXPECT_TRUE(menu.Items().Items(0).Default());
    EXPECT_TRUE(menu.Items().Items(1).IsLine());

    menu.Find(QStringLiteral("Config"))->Click();
    EXPECT_TRUE(window->Form().Visible());

    menu.Find(QStringLiteral("Exit"))->Click();
    EXPECT_EQ(window->ExitRequested(), 1);
    EXPECT_TRUE(application.Terminated());
}

TEST_F(MainWindowDevice, lockingDisablesTheWindowAndTheTrayUntilUnlocked) {
    Start();
    PlugMouse();

    window->DeviceHost().LockInterface(InterfaceLock::Locked);
    EXPECT_FALSE(window->Tray().CoolTrayIcon1().Enabled());
    EXPECT_FALSE(window->Form().ControlsEnabled());
    EXPECT_EQ(window->Form().Cursor(), CursorShape::Wait);

    window->DeviceHost().LockInterface(InterfaceLock::Unlocked);
    EXPECT_TRUE(window->Tray().CoolTrayIcon1().Enabled());
    EXPECT_TRUE(window->Form().ControlsEnabled());
    EXPECT_EQ(window->Form().Cursor(), CursorShape::Default);
}

TEST_F(MainWindowDevice, theWindowIsLockedWhileAProfileIsWritten) {
    Start();
    PlugMouse();
    bool lockedDuringWrite = false;
    mouse.OnOutputReport = [&](std::span<const std::uint8_t>) {
        lockedDuringWrite = lockedDuringWrite || (!window->Form().ControlsEnabled() &&
                                                  !window->Tray().CoolTrayIcon1().Enabled());
    };

    Click(Frame(), QStringLiteral("BUTTON_APPLY"));

    EXPECT_TRUE(lockedDuringWrite);
    EXPECT_TRUE(window->Form().ControlsEnabled());
    mouse.OnOutputReport = nullptr;
}

TEST_F(MainWindowDevice, theBatteryReportOfTheMouseReachesTheGauge) {
    Start();
    PlugMouse();
    const TSkinButton& gauge = *Frame().FindButton(QStringLiteral("Battery"));

    mouse.ReportBattery(236);

    ASSERT_TRUE(ProcessEventsUntil([&] { return gauge.LevelValue == 236; }));
    // 236 lies in the fourth seventh of 212..255, and the profile's low mark
    // is drawn in percent.
    const BatteryDisplay display = window->Link().Battery().CurrentDisplay();
    EXPECT_EQ(display.imageIndex, 4);
    EXPECT_EQ(gauge.LevelThreshold, display.lowMarkPercent);
}

TEST_F(MainWindowDevice, theShowRequestOfAnotherCopyOpensTheWindow) {
    Start(StartWord::Hide);
    PlugMouse();

    window->HandleInstanceRequest(InstanceRequest::Show);

    EXPECT_TRUE(window->Form().Visible());
    EXPECT_FALSE(application.Terminated());
}

TEST_F(MainWindowDevice, theExitRequestOfAnotherCopyEndsTheProgram) {
    Start();

    window->HandleInstanceRequest(InstanceRequest::Exit);

    EXPECT_EQ(window->ExitRequested(), 1);
    EXPECT_TRUE(application.Terminated());
}

TEST_F(MainWindowDevice, closingTheWindowOnlyHidesItToTheTray) {
    Start();
    PlugMouse();

    window->Form().Close();

    EXPECT_FALSE(window->Form().Visible());
    EXPECT_EQ(window->ExitRequested(), 0);
    EXPECT_FALSE(application.Terminated());
}

TEST_F(MainWindowDevice, closingTheWindowWithoutATrayMinimisesIt) {
    trayAvailable = false;
    Start();
    PlugMouse();

    window->Form().Close();

    EXPECT_TRUE(window->Form().Visible());
    EXPECT_TRUE(window->Form().Minimized());
    EXPECT_FALSE(application.Terminated());
}

TEST_F(MainWindowDevice, endingTheProgramClosesAnOpenMessageDialog) {
    Start();
    PlugMouse();
    int result = -1;
    QTimer::singleShot(0, [&] {
        ProcessEventsUntil([&] { return hint->Form().Modal(); });
        window->ExitClick();
    });

    result = window->Children().ShowMessageDialog(QStringLiteral("skin_message.ini"),
                                                  QStringLiteral("?"), QString(), QString());

    EXPECT_EQ(result, ModalResultCancel);
    EXPECT_TRUE(application.Terminated());
}

TEST_F(MainWindowDevice, closingOrUnpluggingClosesTheWindowsThatWorkOnTheProfile) {
    struct Case {
        const char* sentence;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"closing the window", [&] { window->Form().Close(); }},
        {"unplugging the mouse", [&] { UnplugMouse(); }},
    };
    Start();
    PlugMouse();
    for (const Case& testCase : cases) { // the mouse stays until the last
        SCOPED_TRACE(testCase.sentence);
        window->DeviceHost().OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
        int macroWindowClosings = 0;
        window->SetMacroWindowCloser([&] { ++macroWindowClosings; });
        QTimer::singleShot(0, [&] {
            ProcessEventsUntil([&] { return hint->Form().Modal(); });
            testCase.action();
        });

        const int result = window->Children().ShowMessageDialog(
            QStringLiteral("skin_message.ini"), QStringLiteral("?"), QString(), QString());

        EXPECT_EQ(result, ModalResultCancel);
        EXPECT_GE(macroWindowClosings, 1);
        EXPECT_FALSE(window->Form().Visible());
        EXPECT_FALSE(application.Terminated());
        window->SetMacroWindowCloser({});
    }
}

QImage Picture(const TIcon& icon) {
    return icon.Image().pixmap(32, 32).toImage();
}

TEST_F(MainWindowDevice, theTrayIconFollowsTheConnection) {
    Start();
    TrayIconPictures pictures;
    pictures.Load(QStringLiteral(WGMOUSE_ICON_DIR "/"));
    ASSERT_FALSE(pictures.UnpluggedIcon().Empty());
    ASSERT_FALSE(pictures.ConnectedIcon().Empty());
    ASSERT_NE(Picture(pictures.UnpluggedIcon()), Picture(pictures.ConnectedIcon()));
    EXPECT_EQ(Picture(window->Tray().CoolTrayIcon1().Icon()), Picture(pictures.UnpluggedIcon()));

    PlugMouse();
    EXPECT_EQ(Picture(window->Tray().CoolTrayIcon1().Icon()), Picture(pictures.ConnectedIcon()));

    UnplugMouse();
    EXPECT_EQ(Picture(window->Tray().CoolTrayIcon1().Icon()), Picture(pictures.UnpluggedIcon()));
}

} // namespace
} // namespace wgmouse::testing
