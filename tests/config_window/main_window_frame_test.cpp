// What the frame's controls do: page tabs, profile selectors, OK, Apply,
// Cancel, the close and minimise buttons, the reset confirmations, the
// profile files and the web addresses.

#include "config_window/frame_names.h"
#include "main_window_fixture.h"
#include "platform/ui/application_cursor.h"
#include "profiles/factory_profile.h"

#include <set>
#include <string>

namespace wgmouse::testing {
namespace {

// A started window with the mouse plugged in and the window open.
class MainWindowFrameTest : public MainWindowFixture {
protected:
    // TryStart is asserted to be Ready, so a start that fails stops the test in SetUp. The window
    // must be open, because every test here clicks its frame.
    void SetUp() override {
        ASSERT_EQ(TryStart(), StartupResult::Ready);
        PlugMouse();
        ASSERT_TRUE(window_->Form().Visible());
    }

    // An edit in memory only, as the pages make them.
    void EditProfile(int index, std::uint8_t reportRate) {
        // Only the in-memory store changes: nothing is saved to a file or sent to the mouse until
        // Apply, OK or a reset writes it.
        Store().Profiles().Profile(index).reportRate = reportRate;
    }
};

// PageTabNames and ProfileSelectorNames keep the frame's order, so an index into them is a page or
// a profile index.
TEST_F(MainWindowFrameTest, theNameTablesHoldTheFrameControlsInTheirOrder) {
    EXPECT_EQ(PageTabNames(), (QStringList{"Button Page", "DPI Page"}));
    EXPECT_EQ(ProfileSelectorNames(),
              (QStringList{"Profile1", "Profile2", "Profile3", "Profile4", "Profile5"}));
    EXPECT_EQ(FrameCommandOf(QStringLiteral("BUTTON_MIN")), FrameCommand::Minimise);
    EXPECT_EQ(FrameCommandOf(QStringLiteral("BUTTON_OK")), FrameCommand::Ok);
    EXPECT_EQ(FrameCommandOf(QStringLiteral("Load")), FrameCommand::Load);
    EXPECT_EQ(FrameCommandOf(QStringLiteral("Reset All")), FrameCommand::ResetAll);
    EXPECT_EQ(FrameCommandOf(QStringLiteral("BatteryImage")), FrameCommand::BatteryImage);
    // The lookup is case sensitive, so "button_min" gives no command, and profile selectors are
    // not frame commands.
    EXPECT_EQ(FrameCommandOf(QStringLiteral("button_min")), std::nullopt);
    EXPECT_EQ(FrameCommandOf(QStringLiteral("Profile1")), std::nullopt);
}

TEST(FrameCommandControls, everyCommandHasOneControlOfItsOwn) {
    std::set<int> commands;
    std::set<std::string> controls;
    for (const FrameCommandControl& row : FrameCommandControls) {
        // insert().second is false for a value already seen, so each command and each control name
        // may appear in one row only.
        EXPECT_TRUE(commands.insert(static_cast<int>(row.command)).second) << row.control;
        EXPECT_TRUE(controls.insert(row.control).second) << row.control;
        // Looking each control up again must give back its own row's command.
        EXPECT_EQ(FrameCommandOf(QString::fromLatin1(row.control)), row.command) << row.control;
    }
    // Every command up to the last has its row.
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(FrameCommand::BatteryImage) + 1);
}

TEST_F(MainWindowFrameTest, theWindowOpensOnTheButtonPageWithTheEditedProfileSelected) {
    EXPECT_TRUE(Frame().IsChecked(QStringLiteral("Button Page")));
    EXPECT_FALSE(Frame().IsChecked(QStringLiteral("DPI Page")));
    const int edited = Store().Profiles().EditedProfile();
    // The checked selector is the one at the edited profile's index.
    EXPECT_TRUE(Frame().IsChecked(ProfileSelectorNames()[edited]));
}

TEST_F(MainWindowFrameTest, thePageTabsSwitchPages) {
    Click(Frame(), QStringLiteral("DPI Page"));
    EXPECT_TRUE(Frame().IsChecked(QStringLiteral("DPI Page")));
    EXPECT_FALSE(Frame().IsChecked(QStringLiteral("Button Page")));

    Click(Frame(), QStringLiteral("Button Page"));
    EXPECT_TRUE(Frame().IsChecked(QStringLiteral("Button Page")));
}

TEST_F(MainWindowFrameTest, showPageIgnoresIndexesOutsideTheTwoPages) {
    // Index 1 shows the DPI page; 2 and -1 are then ignored and leave it shown.
    window_->View().ShowPage(1);
    window_->View().ShowPage(2);
    window_->View().ShowPage(-1);
    EXPECT_TRUE(Frame().IsChecked(QStringLiteral("DPI Page")));
}

TEST_F(MainWindowFrameTest, aProfileSelectorMakesThatProfileTheEditedOne) {
    // Profile3 is index 2.
    Click(Frame(), QStringLiteral("Profile3"));

    EXPECT_EQ(Store().Profiles().EditedProfile(), 2);
    EXPECT_TRUE(Frame().IsChecked(QStringLiteral("Profile3")));
    EXPECT_FALSE(Frame().IsChecked(QStringLiteral("Profile1")));
    // Selecting edits nothing and sends nothing.
    EXPECT_EQ(ConfigIniValue(QStringLiteral("CurrentProfile")), QStringLiteral("0"));
}

TEST_F(MainWindowFrameTest, selectProfileIgnoresIndexesOutsideTheFive) {
    // Valid indexes are 0 to 4, so both calls leave the first profile edited.
    window_->View().SelectProfile(5);
    window_->View().SelectProfile(-1);
    EXPECT_EQ(Store().Profiles().EditedProfile(), 0);
}

TEST_F(MainWindowFrameTest, applyWritesTheEditedProfileAndMakesItActive) {
    Click(Frame(), QStringLiteral("Profile2"));
    // Profile2 is index 1, and its rate of 8 is edited in memory before Apply.
    EditProfile(1, 8);
    const std::size_t before = CommandsReceived();

    Click(Frame(), QStringLiteral("BUTTON_APPLY"));
    WaitForTheWrite();

    EXPECT_GT(CommandsReceived(), before);
    // Apply sends the rate to the mouse, stores "1" as CurrentProfile and saves
    // config/Default2.pro, which is what ProfileOnDisk(1) reads.
    EXPECT_EQ(mouse_.Model().Lighting().reportRate, 8);
    EXPECT_EQ(ConfigIniValue(QStringLiteral("CurrentProfile")), QStringLiteral("1"));
    EXPECT_EQ(ProfileOnDisk(1).reportRate, 8);
    EXPECT_TRUE(window_->Form().Visible());
    EXPECT_TRUE(window_->Form().ControlsEnabled());
}

TEST_F(MainWindowFrameTest, okWritesThenHidesTheWindow) {
    EditProfile(0, 2);
    const std::size_t before = CommandsReceived();

    // The window hides only once the write has ended: it stays visible, with its controls
    // disabled, until then.
    Click(Frame(), QStringLiteral("BUTTON_OK"));
    // Locked, the window stays in sight until the mouse has the profile.
    EXPECT_TRUE(window_->Link().Writing());
    EXPECT_TRUE(window_->Form().Visible());
    EXPECT_FALSE(window_->Form().ControlsEnabled());
    WaitForTheWrite();

    EXPECT_GT(CommandsReceived(), before);
    EXPECT_EQ(ProfileOnDisk(0).reportRate, 2);
    EXPECT_FALSE(window_->Form().Visible());
    EXPECT_FALSE(application_.Terminated());
}

// Cancel and the close button hide the window without writing; the next
// opening shows the profiles as their files hold them.
class MainWindowClosingTest : public MainWindowFrameTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(MainWindowClosingTest, hidesWithoutWritingAndReopeningDropsTheEdit) {
    const std::uint8_t stored = ProfileOnDisk(0).reportRate;
    // The edit picks a rate that differs from the stored one, 1 when it is 8 and 8 otherwise, so a
    // write would show.
    EditProfile(0, stored == 8 ? 1 : 8);
    const std::size_t before = CommandsReceived();

    // The parameter is the control that is clicked: Cancel or the close button.
    Click(Frame(), QString::fromLatin1(GetParam()));

    EXPECT_FALSE(window_->Form().Visible());
    EXPECT_FALSE(application_.Terminated());
    EXPECT_EQ(CommandsReceived(), before);
    EXPECT_EQ(ProfileOnDisk(0).reportRate, stored);

    window_->ConfigClick();
    EXPECT_TRUE(window_->Form().Visible());
    // Reopening reloads the profiles from their files, so the unsaved edit is gone.
    EXPECT_EQ(Store().Profiles().Profile(0).reportRate, stored);
}

// Each button named here runs the same closing test.
INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowClosingTest,
                         ::testing::Values("BUTTON_CANCEL", "BUTTON_EXIT"));

TEST_F(MainWindowFrameTest, minimiseShowsTheWindowMinimised) {
    Click(Frame(), QStringLiteral("BUTTON_MIN"));
    // Minimise keeps the window open but minimised; a Config click restores it.
    EXPECT_TRUE(window_->Form().Minimized());

    window_->ConfigClick();
    EXPECT_FALSE(window_->Form().Minimized());
}

TEST_F(MainWindowFrameTest, namesInNoTableAndTheInertControlsDoNothing) {
    const ProfileRecord before = Store().Profiles().Profile(0);
    const std::size_t commands = CommandsReceived();
    // Create, Edit, Page position, Battery and BatteryImage are controls that do nothing. The
    // lower-case "button_ok", Profile6 and the last name are in no table.
    for (const char* name : {"Create", "Edit", "Page position", "Battery", "BatteryImage",
                             "button_ok", "Profile6", "Nothing at all"}) {
        // A free-standing control is built and sent straight to MainWindowEvent, so the name does
        // not need to exist in the skin.
        TSkinButton control(QString::fromLatin1(name), Rect{0, 0, 10, 10}, 0);
        window_->Frame().MainWindowEvent(Frame(), control);
    }
    // Nothing may follow: the window stays open, and no command, edit, file dialog or opened
    // address results.
    EXPECT_TRUE(window_->Form().Visible());
    EXPECT_EQ(CommandsReceived(), commands);
    EXPECT_EQ(Store().Profiles().Profile(0), before);
    EXPECT_EQ(dialogs_.Requests().size(), 0u);
    EXPECT_TRUE(openedAddresses_.isEmpty());
}

// The pixels of a control's place in the composed window.
std::vector<ColourRef> PixelsOf(const TSkin& skin, const QString& name) {
    std::vector<ColourRef> pixels;
    // The control must exist in the skin, because the result of FindButton is dereferenced.
    const Rect area = skin.FindButton(name)->HomeRect;
    // Rows run from top up to but not including bottom, and columns the same way, so a 10x10 rect
    // gives 100 pixels read from the composed image.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            pixels.push_back(skin.Composed.pixel(x, y));
        }
    }
    return pixels;
}

// "+" and the pencil do nothing, so they must not look alive: the pointer
// over them or pressing them changes neither their picture nor the pointer.
// The globe beside them is a live button and does both.
TEST_F(MainWindowFrameTest, thePlusAndPencilMarksNeitherLightUpNorShowTheHandPointer) {
    struct Case {
        const char* control;
        bool live;
    };
    for (const Case& mark : {Case{"Create", false}, Case{"Edit", false}, Case{"WWW", true}}) {
        const QString name = QString::fromLatin1(mark.control);
        // Hover is cleared before each case so that the previous case's hover does not change the
        // resting picture.
        Frame().ClearHover();
        const std::vector<ColourRef> resting = PixelsOf(Frame(), name);
        const Point middle = MiddleOf(*Frame().FindButton(name));
        HoverAt(Frame(), middle);
        // The picture must change under the pointer exactly when the control is live, and the hand
        // pointer must show on the same condition.
        EXPECT_EQ(PixelsOf(Frame(), name) != resting, mark.live) << mark.control << " hovered";
        EXPECT_EQ(ApplicationCursor() == CursorShape::Hand, mark.live) << mark.control;
        if (!mark.live) {
            // A press at the middle and then its release; the picture must not change while the
            // button is pressed.
            Frame().ProcessMouse(middle.x, middle.y, true, true);
            EXPECT_EQ(PixelsOf(Frame(), name), resting) << mark.control << " pressed";
            Frame().ProcessMouse(middle.x, middle.y, false, true);
        }
    }
    // Once the hover is cleared, the pointer must be back to the default.
    Frame().ClearHover();
    EXPECT_EQ(ApplicationCursor(), CursorShape::Default);
}

// --- reset confirmations ---

struct ResetCase {
    const char* control;
    const char* answer; // the dialog button; empty: the dialog window is closed
    bool resets;
};

// gtest prints the row as its control and answer, with NamePart turning the empty answer into
// "empty".
void PrintTo(const ResetCase& row, std::ostream* stream) {
    *stream << NamePart(row.control) << "_" << NamePart(row.answer);
}

class MainWindowResetTest : public MainWindowFrameTest,
                            public ::testing::WithParamInterface<ResetCase> {};

TEST_P(MainWindowResetTest, onlyOkResets) {
    // Profiles 1 and 4 (index 0 and 3) differ from the factory in memory.
    EditProfile(0, 8);
    EditProfile(3, 8);
    // Reset All resets every profile, and Reset only the edited one, which is profile 1 here.
    const bool all = QString::fromLatin1(GetParam().control) == QStringLiteral("Reset All");
    // DialogAnswer polls on a zero-interval timer and answers once the message dialog is modal; an
    // empty button name closes the dialog window instead.
    DialogAnswer answer(*hint_, QString::fromLatin1(GetParam().answer));
    const std::size_t before = CommandsReceived();

    Click(Frame(), QString::fromLatin1(GetParam().control));
    WaitForTheWrite();

    ASSERT_TRUE(answer.Answered());
    // Any answer other than OK leaves both in-memory edits and sends no command.
    if (!GetParam().resets) {
        EXPECT_EQ(Store().Profiles().Profile(0).reportRate, 8);
        EXPECT_EQ(Store().Profiles().Profile(3).reportRate, 8);
        EXPECT_EQ(CommandsReceived(), before);
        return;
    }
    EXPECT_EQ(Store().Profiles().Profile(0), FactoryProfile(0));
    // Profile 4 keeps its edit after Reset but not after Reset All.
    EXPECT_EQ(Store().Profiles().Profile(3).reportRate == 8, !all);
    // Reset, then written like Apply: files saved, the mouse sent everything.
    EXPECT_EQ(ProfileOnDisk(0), FactoryProfile(0));
    EXPECT_GT(CommandsReceived(), before);
    // After a reset, CurrentProfile is "0", the index of the edited profile.
    EXPECT_EQ(ConfigIniValue(QStringLiteral("CurrentProfile")), QStringLiteral("0"));
}

// The seven rows pair each reset with each answer; only the OK rows reset.
INSTANTIATE_TEST_SUITE_P(Answers, MainWindowResetTest,
                         ::testing::Values(ResetCase{"Reset", "BUTTON_OK", true},
                                           ResetCase{"Reset", "BUTTON_CANCEL", false},
                                           ResetCase{"Reset", "BUTTON_EXIT", false},
                                           ResetCase{"Reset", "", false},
                                           ResetCase{"Reset All", "BUTTON_OK", true},
                                           ResetCase{"Reset All", "BUTTON_CANCEL", false},
                                           ResetCase{"Reset All", "BUTTON_EXIT", false}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) {
                             // The test names are built from the row index alone.
                             return std::to_string(info.index);
                         });

TEST_F(MainWindowFrameTest, theResetConfirmationsAskWithTheirOwnTexts) {
    // Each DialogAnswer answers the next dialog that opens, so the two resets are answered in
    // turn.
    DialogAnswer one(*hint_, QStringLiteral("BUTTON_CANCEL"));
    Click(Frame(), QStringLiteral("Reset"));
    ASSERT_TRUE(one.Answered());
    EXPECT_EQ(one.title, QStringLiteral("Reset current profile to factory settings"));
    EXPECT_EQ(one.message, QStringLiteral("Are you sure you want to reset the current profile "
                                          "to the factory settings?"));
    EXPECT_EQ(one.secondMessage,
              QStringLiteral("We recommend saving before resetting your profile!"));

    DialogAnswer all(*hint_, QStringLiteral("BUTTON_CANCEL"));
    Click(Frame(), QStringLiteral("Reset All"));
    ASSERT_TRUE(all.Answered());
    EXPECT_EQ(all.title, QStringLiteral("Reset All profile to factory settings"));
    EXPECT_EQ(all.message,
              QStringLiteral("Are you sure you want to reset all modes to the factory settings?"));
}

TEST_F(MainWindowFrameTest, withoutAMessageDialogAResetCountsAsRefused) {
    // With no message dialog there is nothing to confirm the reset, so the edit is kept.
    window_->SetMessageDialog(nullptr);
    EditProfile(0, 8);

    Click(Frame(), QStringLiteral("Reset"));

    EXPECT_EQ(Store().Profiles().Profile(0).reportRate, 8);
}

// --- profile files ---

TEST_F(MainWindowFrameTest, saveWritesTheEditedProfileToTheChosenFile) {
    // Profile4 is index 3, so its edited rate of 4 is the one written to the chosen file.
    Click(Frame(), QStringLiteral("Profile4"));
    EditProfile(3, 4);
    const QString chosen = programFolder_.Path(QStringLiteral("mine.pro"));
    dialogs_.AnswerNextFileDialog(chosen);

    Click(Frame(), QStringLiteral("Save"));

    ASSERT_EQ(dialogs_.Requests().size(), 1u);
    const ScriptedDialogs::Request& request = dialogs_.Requests().front();
    EXPECT_EQ(request.kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(request.fileSettings.defaultExtension, QStringLiteral(".pro"));
    EXPECT_EQ(request.fileSettings.filter, QStringLiteral("Gaming Mouse Profile|*.pro"));
    // The file dialog starts in the program folder's config folder, with the .pro extension and
    // filter.
    EXPECT_EQ(request.fileSettings.initialFolder, programFolder_.Path(QStringLiteral("config/")));
    ProfileRecord saved;
    ASSERT_EQ(ReadProfileFile(chosen, saved), ProfileFileStatus::Valid);
    EXPECT_EQ(saved.reportRate, 4);
}

TEST_F(MainWindowFrameTest, aSaveThatFailsTellsTheUser) {
    // A folder that does not exist: the file cannot be written.
    dialogs_.AnswerNextFileDialog(programFolder_.Path(QStringLiteral("missing/mine.pro")));
    // BUTTON_OK1 is the button that closes the failure message.
    DialogAnswer answer(*hint_, QStringLiteral("BUTTON_OK1"));

    Click(Frame(), QStringLiteral("Save"));

    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(answer.message, QStringLiteral("The profile could not be saved to this file."));
    // The folder is missing, so no file is created.
    EXPECT_FALSE(QFile::exists(programFolder_.Path(QStringLiteral("missing/mine.pro"))));
}

TEST_F(MainWindowFrameTest, aSaveThatWorksAsksNothing) {
    dialogs_.AnswerNextFileDialog(programFolder_.Path(QStringLiteral("mine.pro")));
    DialogAnswer answer(*hint_, QStringLiteral("BUTTON_OK1"));

    Click(Frame(), QStringLiteral("Save"));

    EXPECT_FALSE(answer.Answered()) << "a dialog would have been answered inside the click";
}

TEST_F(MainWindowFrameTest, loadReplacesTheEditedProfileByAValidFile) {
    ProfileRecord other = FactoryProfile(4);
    other.reportRate = 8;
    // StoreChecksum lets the record pass the profile file check. The file holds the raw bytes of
    // the record, sizeof other in all.
    StoreChecksum(other);
    programFolder_.WriteFile(QStringLiteral("other.pro"),
                             QByteArray(reinterpret_cast<const char*>(&other), sizeof other));
    dialogs_.AnswerNextFileDialog(programFolder_.Path(QStringLiteral("other.pro")));

    Click(Frame(), QStringLiteral("Load"));

    ASSERT_EQ(dialogs_.Requests().size(), 1u);
    EXPECT_EQ(dialogs_.Requests().front().kind, ScriptedDialogs::Kind::OpenFile);
    // The factory values of profile 5 are loaded into the edited profile, index 0.
    EXPECT_EQ(Store().Profiles().Profile(0).reportRate, 8);
    // Loading is an edit: nothing is saved or sent until Apply.
    EXPECT_NE(ProfileOnDisk(0).reportRate, 8);
}

TEST_F(MainWindowFrameTest, loadingAFileThatIsNoProfileOrCancellingChangesNothing) {
    // 100 bytes of 'x' do not make a valid profile file, so loading it is refused.
    programFolder_.WriteFile(QStringLiteral("broken.pro"), QByteArray(100, 'x'));
    const ProfileRecord before = Store().Profiles().Profile(0);

    dialogs_.AnswerNextFileDialog(programFolder_.Path(QStringLiteral("broken.pro")));
    Click(Frame(), QStringLiteral("Load"));
    // std::nullopt cancels the file dialog, once for Load and once for Save.
    dialogs_.AnswerNextFileDialog(std::nullopt);
    Click(Frame(), QStringLiteral("Load"));
    dialogs_.AnswerNextFileDialog(std::nullopt);
    Click(Frame(), QStringLiteral("Save"));

    EXPECT_EQ(Store().Profiles().Profile(0), before);
    // Three dialogs are asked for, and none of them changes the profile.
    EXPECT_EQ(dialogs_.Requests().size(), 3u);
    // A cancelled Save must not write a file named ".pro" in the config folder.
    EXPECT_FALSE(programFolder_.Exists(QStringLiteral("config/.pro")));
}

// --- web addresses ---

struct AddressCase {
    const char* address;
    bool opened;
};

void PrintTo(const AddressCase& row, std::ostream* stream) {
    *stream << NamePart(row.address);
}

class MainWindowAddressesTest : public MainWindowFrameTest,
                                public ::testing::WithParamInterface<AddressCase> {};

TEST_P(MainWindowAddressesTest, onlyWebAndMailAddressesAreHandedToTheDesktop) {
    // WWW and Help read separate settings; both are set to the same address here.
    Store().Settings().webAddress = QString::fromUtf8(GetParam().address);
    Store().Settings().helpAddress = QString::fromUtf8(GetParam().address);

    Click(Frame(), QStringLiteral("WWW"));
    Click(Frame(), QStringLiteral("Help"));

    if (GetParam().opened) {
        ASSERT_EQ(openedAddresses_.size(), 2);
        // The address handed to the desktop is the setting's text with its surrounding white space
        // trimmed.
        EXPECT_EQ(openedAddresses_.front().toString(),
                  QString::fromUtf8(GetParam().address).trimmed());
    } else {
        EXPECT_TRUE(openedAddresses_.isEmpty());
    }
}

// Only the http, https and mailto rows are opened; the empty address, the file URL, the path and
// the javascript scheme are not.
INSTANTIATE_TEST_SUITE_P(Addresses, MainWindowAddressesTest,
                         ::testing::Values(AddressCase{"https://wgmouse.github.io/", true},
                                           AddressCase{"http://example.org/help?page=2", true},
                                           AddressCase{"mailto:support@example.org", true},
                                           AddressCase{"", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"/usr/bin/xterm", false},
                                           AddressCase{"javascript:alert(1)", false}),
                         [](const ::testing::TestParamInfo<AddressCase>& info) {
                             return std::to_string(info.index);
                         });

} // namespace
} // namespace wgmouse::testing
