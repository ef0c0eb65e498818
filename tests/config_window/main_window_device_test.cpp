// The main window with the mouse: arrival and removal, the tray icon and its
// menu, the lock while a profile is written, the battery display, the
// requests of other copies and the end of the program.

#include "main_window_fixture.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace wgmouse::testing {
namespace {

using MainWindowDeviceTest = MainWindowFixture;

// The first arrival after start both writes the profile, so the emulated mouse has received
// commands, and opens the window with the Config item, the tray icon and the controls enabled.
// PlugMouse has already waited for that write to end.
TEST_F(MainWindowDeviceTest, theFirstArrivalWritesTheProfileAndOpensTheWindow) {
    Start();

    PlugMouse();

    EXPECT_GT(CommandsReceived(), 0u);
    EXPECT_TRUE(window_->Form().Visible());
    EXPECT_TRUE(ConfigItemEnabled());
    EXPECT_TRUE(window_->Tray().CoolTrayIcon1().Enabled());
    EXPECT_TRUE(window_->Form().ControlsEnabled());
}

// Removal hides the window without ending the program, and a later arrival writes again but leaves
// the window hidden: only the first arrival opens it.
TEST_F(MainWindowDeviceTest, removingTheMouseHidesTheWindowAndTheNextArrivalKeepsItHidden) {
    Start();
    PlugMouse();

    UnplugMouse();
    EXPECT_FALSE(window_->Form().Visible());
    EXPECT_FALSE(application_.Terminated());

    // The count is taken before the second plug, so the check needs commands sent by this arrival
    // and not by the first one.
    const std::size_t before = CommandsReceived();
    PlugMouse();
    EXPECT_GT(CommandsReceived(), before);
    EXPECT_FALSE(window_->Form().Visible());
}

// With StartWord::Hide the first arrival still writes the profile but keeps the window closed. A
// Config click then opens it as usual.
TEST_F(MainWindowDeviceTest, startedWithHideTheFirstArrivalWritesButKeepsTheWindowClosed) {
    Start(StartWord::Hide);

    PlugMouse();

    EXPECT_GT(CommandsReceived(), 0u);
    EXPECT_FALSE(window_->Form().Visible());
    window_->ConfigClick();
    EXPECT_TRUE(window_->Form().Visible());
}

// No mouse has arrived, so the Config item, the tray double click and a Show request from another
// copy all leave the window hidden.
TEST_F(MainWindowDeviceTest, withoutTheMouseNothingOpensTheWindow) {
    Start();

    window_->ConfigClick();
    window_->CoolTrayIcon1DblClick();
    window_->HandleInstanceRequest(InstanceRequest::Show);

    EXPECT_FALSE(window_->Form().Visible());
}

TEST_F(MainWindowDeviceTest, aDoubleClickOnTheTrayIconOpensTheWindow) {
    Start(StartWord::Hide);
    PlugMouse();

    window_->Tray().CoolTrayIcon1().OnDblClick()();

    EXPECT_TRUE(window_->Form().Visible());
}

// A second window takes the press so that the button is held while the handler runs, as with a
// real double click on the tray.
TEST_F(MainWindowDeviceTest, aDoubleClickStillHeldOpensTheWindowOnlyOnceTheButtonIsUp) {
    Start(StartWord::Hide);
    PlugMouse();
    // Another window takes the press: the icon's own button is the desktop's.
    QWidget elsewhere;
    elsewhere.resize(40, 40);
    elsewhere.show();
    QTest::mousePress(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

    // The handler returns while the button is held; the program goes on.
    window_->Tray().CoolTrayIcon1().OnDblClick()();
    // While the button is still down, moving the manual clock on by 50 does not open the window.
    clock_.Advance(50);
    EXPECT_FALSE(window_->Form().Visible()) << "the release would land on the window";

    QTest::mouseRelease(&elsewhere, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The release alone opens nothing. The window appears only after the clock is moved on again,
    // so the opening runs from a clock alarm that sees the button up.
    EXPECT_FALSE(window_->Form().Visible());
    clock_.Advance(10);
    EXPECT_TRUE(window_->Form().Visible());
}

TEST_F(MainWindowDeviceTest, theTrayMenuOpensTheWindowAndEndsTheProgram) {
    Start(StartWord::Hide);
    PlugMouse();
    // The menu has four items: the first is the default one and the third is a separator line.
    TntPopupMenu& menu = window_->Menus().trayIcon;
    ASSERT_EQ(menu.Items().Count(), 4);
    EXPECT_TRUE(menu.Items().Items(0).Default());
    EXPECT_TRUE(menu.Items().Items(2).IsLine());

    menu.Find(QStringLiteral("Config"))->Click();
    EXPECT_TRUE(window_->Form().Visible());

    // Exit is counted as one exit request, and it ends the application.
    menu.Find(QStringLiteral("Exit"))->Click();
    EXPECT_EQ(window_->ExitRequested(), 1);
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(MainWindowDeviceTest, lockingDisablesTheWindowAndTheTrayUntilUnlocked) {
    Start();
    PlugMouse();

    // Locked disables the tray icon and the controls and shows the wait cursor; Unlocked restores
    // all three.
    window_->DeviceView().LockInterface(InterfaceLock::Locked);
    EXPECT_FALSE(window_->Tray().CoolTrayIcon1().Enabled());
    EXPECT_FALSE(window_->Form().ControlsEnabled());
    EXPECT_EQ(window_->Form().Cursor(), CursorShape::Wait);

    window_->DeviceView().LockInterface(InterfaceLock::Unlocked);
    EXPECT_TRUE(window_->Tray().CoolTrayIcon1().Enabled());
    EXPECT_TRUE(window_->Form().ControlsEnabled());
    EXPECT_EQ(window_->Form().Cursor(), CursorShape::Default);
}

TEST_F(MainWindowDeviceTest, theWindowIsLockedWhileAProfileIsWritten) {
    Start();
    PlugMouse();
    bool lockedDuringWrite = false;
    // The hook runs for each report the mouse receives. The || keeps the flag true once any report
    // arrives while both the controls and the tray icon are disabled.
    mouse_.OnOutputReport = [&](std::span<const std::uint8_t>) {
        lockedDuringWrite = lockedDuringWrite || (!window_->Form().ControlsEnabled() &&
                                                  !window_->Tray().CoolTrayIcon1().Enabled());
    };

    Click(Frame(), QStringLiteral("BUTTON_APPLY"));
    WaitForTheWrite();

    // After the write the controls are enabled again, so the lock lasts only for the write.
    EXPECT_TRUE(lockedDuringWrite);
    EXPECT_TRUE(window_->Form().ControlsEnabled());
    // The hook captures a local of this test by reference, and the mouse outlives the test, so the
    // hook is cleared before that local goes away.
    mouse_.OnOutputReport = nullptr;
}

TEST_F(MainWindowDeviceTest, theBatteryReportOfTheMouseReachesTheGauge) {
    Start();
    PlugMouse();
    const TSkinButton& gauge = *Frame().FindButton(QStringLiteral("Battery"));

    // The level comes from the emulated mouse through the event loop, so the next line waits for
    // it.
    mouse_.ReportBattery(236);

    ASSERT_TRUE(WaitUntil([&] { return gauge.LevelValue == 236; }));
    // 236 lies in the fourth seventh of 212..255, and the profile's low mark
    // is drawn in percent.
    EXPECT_EQ(window_->Link().Battery().CurrentReading().imageIndex, 4);
    EXPECT_EQ(gauge.LevelThreshold, 15); // the factory profile's mark, step 2
    // Another profile's mark is drawn as soon as it is edited, over the same
    // level: the window does not ask the mouse again.
    window_->Store().Profiles().Profile(3).batteryLowLevel = 5;
    window_->View().SelectProfile(3);
    EXPECT_EQ(gauge.LevelThreshold, 30);
    EXPECT_EQ(gauge.LevelValue, 236);
}

TEST_F(MainWindowDeviceTest, theShowRequestOfAnotherCopyOpensTheWindow) {
    Start(StartWord::Hide);
    PlugMouse();

    window_->HandleInstanceRequest(InstanceRequest::Show);

    EXPECT_TRUE(window_->Form().Visible());
    EXPECT_FALSE(application_.Terminated());
}

// An Exit request is honoured even without the mouse, and it is counted once.
TEST_F(MainWindowDeviceTest, theExitRequestOfAnotherCopyEndsTheProgram) {
    Start();

    window_->HandleInstanceRequest(InstanceRequest::Exit);

    EXPECT_EQ(window_->ExitRequested(), 1);
    EXPECT_TRUE(application_.Terminated());
}

// The mouse is not left half written: the program ends once the write in
// progress has.
TEST_F(MainWindowDeviceTest, anExitDuringAWriteWaitsForTheWritesEnd) {
    Start();
    PlugMouse();
    // Apply with MakeActive starts a write, and Writing() is already true on return, so the next
    // request arrives during that write.
    ASSERT_TRUE(window_->Sync().Apply(ProfileActivation::MakeActive));
    ASSERT_TRUE(window_->Link().Writing());

    window_->HandleInstanceRequest(InstanceRequest::Exit);
    // The exit is held back at first; WaitUntil then lets the clock run until the write ends and
    // the program terminates.
    EXPECT_FALSE(application_.Terminated());

    ASSERT_TRUE(WaitUntil([this] { return application_.Terminated(); }));
    EXPECT_TRUE(window_->Link().Writer().LastOutcome().Complete());
}

TEST_F(MainWindowDeviceTest, closingTheWindowOnlyHidesItToTheTray) {
    Start();
    PlugMouse();

    // With a tray, closing only hides the window: no exit request is made and the program keeps
    // running.
    window_->Form().Close();

    EXPECT_FALSE(window_->Form().Visible());
    EXPECT_EQ(window_->ExitRequested(), 0);
    EXPECT_FALSE(application_.Terminated());
}

TEST_F(MainWindowDeviceTest, closingTheWindowWithoutATrayMinimisesIt) {
    // This is set before Start so that the window sees no tray from the beginning; closing then
    // minimises the window and keeps it visible.
    trayAvailable_ = false;
    Start();
    PlugMouse();

    window_->Form().Close();

    EXPECT_TRUE(window_->Form().Visible());
    EXPECT_TRUE(window_->Form().Minimized());
    EXPECT_FALSE(application_.Terminated());
}

TEST_F(MainWindowDeviceTest, endingTheProgramClosesAnOpenMessageDialog) {
    Start();
    PlugMouse();
    DialogResult result = DialogResult::None;
    // The zero-delay timer fires inside the modal loop that ShowMessageDialog enters. It waits
    // until the message dialog is modal and then clicks Exit.
    QTimer::singleShot(0, [&] {
        WaitUntil([&] { return hint_->Form().Modal(); });
        window_->ExitClick();
    });

    // ShowMessageDialog returns only when the dialog ends. Ending the program closes it with
    // Cancel.
    result = window_->Children().ShowMessageDialog(QStringLiteral("skin_message.ini"),
                                                   QStringLiteral("?"), QString(), QString());

    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_TRUE(application_.Terminated());
}

TEST_F(MainWindowDeviceTest, closingOrUnpluggingClosesTheWindowsThatWorkOnTheProfile) {
    struct Case {
        const char* sentence;
        std::function<void()> action;
    };
    // Unplugging comes last, so the mouse is still present for the closing case.
    const Case cases[] = {
        {"closing the window", [&] { window_->Form().Close(); }},
        {"unplugging the mouse", [&] { UnplugMouse(); }},
    };
    Start();
    PlugMouse();
    for (const Case& testCase : cases) { // the mouse stays until the last
        SCOPED_TRACE(testCase.sentence);
        // The previous case hid the window, so each case opens it again and keeps the profiles as
        // loaded.
        window_->DeviceView().OpenConfigWindow(WindowVisibility::Shown, ProfileReload::Keep);
        int macroWindowClosings = 0;
        // The closer only counts its calls. The expectation below needs at least one call, because
        // closing the windows that work on the profile goes through it.
        window_->SetMacroWindowCloser([&] { ++macroWindowClosings; });
        QTimer::singleShot(0, [&] {
            WaitUntil([&] { return hint_->Form().Modal(); });
            testCase.action();
        });

        const DialogResult result = window_->Children().ShowMessageDialog(
            QStringLiteral("skin_message.ini"), QStringLiteral("?"), QString(), QString());

        EXPECT_EQ(result, DialogResult::Cancel);
        EXPECT_GE(macroWindowClosings, 1);
        EXPECT_FALSE(window_->Form().Visible());
        EXPECT_FALSE(application_.Terminated());
        // The closer captures this iteration's counter, so it is emptied before that counter goes
        // out of scope.
        window_->SetMacroWindowCloser({});
    }
}

// Each icon is rendered at 32x32 into a QImage. QImage equality compares pixels, so two icons can
// be checked for looking alike.
QImage Picture(const TIcon& icon) {
    return icon.Image().pixmap(32, 32).toImage();
}

TEST_F(MainWindowDeviceTest, theTrayIconFollowsTheConnection) {
    Start();
    TrayIconPictures pictures;
    // The pictures are loaded from the same icon folder the fixture gives the window.
    pictures.Load(QStringLiteral(WGMOUSE_ICON_DIR "/"));
    ASSERT_FALSE(pictures.UnpluggedIcon().Empty());
    ASSERT_FALSE(pictures.ConnectedIcon().Empty());
    // The two pictures must differ, or the checks that follow could not tell the connection states
    // apart.
    ASSERT_NE(Picture(pictures.UnpluggedIcon()), Picture(pictures.ConnectedIcon()));
    EXPECT_EQ(Picture(window_->Tray().CoolTrayIcon1().Icon()), Picture(pictures.UnpluggedIcon()));

    PlugMouse();
    EXPECT_EQ(Picture(window_->Tray().CoolTrayIcon1().Icon()), Picture(pictures.ConnectedIcon()));

    UnplugMouse();
    EXPECT_EQ(Picture(window_->Tray().CoolTrayIcon1().Icon()), Picture(pictures.UnpluggedIcon()));
}

} // namespace
} // namespace wgmouse::testing
