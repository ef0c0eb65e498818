// The main window's start-up: the single running copy, the profiles, the
// window built from its skins, the texts, the tray, and the failures that end
// the program.

#include "config_window/frame_names.h"
#include "main_window_fixture.h"

namespace wgmouse::testing {
namespace {

using MainWindowStartupTest = MainWindowFixture;

TEST_F(MainWindowStartupTest, aSuccessfulStartLeavesTheWindowHiddenWithTheTrayIconShowing) {
    ASSERT_EQ(TryStart(), StartupResult::Ready);
    TForm1& form = *window_;

    // A listening single instance shows that this copy claimed the instance for itself.
    EXPECT_TRUE(singleInstance_->IsListening());
    EXPECT_FALSE(form.Form().Visible());
    EXPECT_FALSE(application_.Terminated());
    EXPECT_EQ(form.Form().Caption(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(application_.Title(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_TRUE(form.Tray().CoolTrayIcon1().IconVisible());
    EXPECT_EQ(form.Tray().CoolTrayIcon1().Hint(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_TRUE(form.Tray().CoolTrayIcon1().ShowHint());
    EXPECT_FALSE(form.Tray().CoolTrayIcon1().Icon().Empty());
    // No mouse yet: the window cannot be opened from the tray.
    EXPECT_FALSE(ConfigItemEnabled());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(MainWindowStartupTest, theStartBuildsAllThreeSkinsAndSizesTheWindowToTheFrame) {
    TForm1& form = Start();

    ASSERT_TRUE(form.Skins().frame);
    EXPECT_TRUE(form.Skins().buttonPage);
    EXPECT_TRUE(form.Skins().dpiPage);
    const Rect bounds = form.Form().Bounds();
    // The frame's pictures wait for the window to be shown; its size does not.
    EXPECT_EQ(bounds.width(), Frame().Bounds().width());
    EXPECT_EQ(bounds.height(), Frame().Bounds().height());
    EXPECT_GT(bounds.width(), 0);
    // The "Page position" control is not shown itself. A frame without it gets no pages, as the
    // skin variants below show.
    EXPECT_FALSE(Frame().FindButton(QStringLiteral("Page position"))->Visible);
}

TEST_F(MainWindowStartupTest, theStartLoadsTheFiveProfilesAndWritesTheMissingFiles) {
    Start();

    // Profile files are numbered 1 to 5 on disk, while index counts from 0.
    for (int index = 0; index < ProfileCount; ++index) {
        EXPECT_TRUE(programFolder_.Exists(QStringLiteral("config/Default%1.pro").arg(index + 1)));
    }
}

TEST_F(MainWindowStartupTest, theFrameControlsGetTheirKindsAndTheLanguageFieldIsDisabled) {
    Start();
    TSkin& frame = Frame();

    // The profile badges are disabled, so clicks on them do nothing.
    for (const QString& name : ProfileBadgeNames()) {
        EXPECT_FALSE(frame.FindButton(name)->Enabled) << name.toStdString();
    }
    // Profile selectors form toggle group 0 and page tabs form group 1, so choosing a page leaves
    // the chosen profile alone.
    for (const QString& name : ProfileSelectorNames()) {
        EXPECT_EQ(frame.FindButton(name)->Kind, ButtonKind::Toggle);
        EXPECT_EQ(frame.FindButton(name)->Group, 0);
    }
    for (const QString& name : PageTabNames()) {
        EXPECT_EQ(frame.FindButton(name)->Group, 1);
    }
    const TSkinButton& battery = *frame.FindButton(QStringLiteral("Battery"));
    EXPECT_EQ(battery.Kind, ButtonKind::Level);
    // The battery gauge's range comes from the stored battery settings.
    EXPECT_EQ(battery.LevelMin, Store().Settings().battery.emptyValue);
    EXPECT_EQ(battery.LevelMax, Store().Settings().battery.fullValue);
    // The gauge starts at -1, showing no reading yet.
    EXPECT_EQ(battery.LevelValue, -1);
    EXPECT_EQ(frame.FindButton(QStringLiteral("BatteryImage"))->Kind, ButtonKind::ImageBox);
    EXPECT_FALSE(frame.FindButton(QStringLiteral("Language"))->Enabled);
}

TEST_F(MainWindowStartupTest, theCaptionsOfTheFrameComeFromTheEnglishTable) {
    Start();
    const struct {
        const char* control;
        const char* caption;
    } rows[] = {
        {"Language", "English"},     {"BUTTON_OK", "OK"},          {"BUTTON_CANCEL", "Cancel"},
        {"BUTTON_APPLY", "Apply"},   {"Save", "Save As"},          {"Load", "Load File"},
        {"Reset", "Restore"},        {"Reset All", "Restore All"}, {"Button Page", "GENERAL"},
        {"DPI Page", "DPI / LIGHT"}, {"Profile1", "Profile1"},     {"Profile5", "Profile5"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Frame().FindButton(QString::fromLatin1(row.control))->Caption,
                  QString::fromLatin1(row.caption))
            << row.control;
    }
    // The button page's captions come from the same English table as the frame's.
    EXPECT_EQ(window_->Skins().buttonPage->FindButton(QStringLiteral("High Power"))->Caption,
              QStringLiteral("High Power"));
}

TEST_F(MainWindowStartupTest, withoutSkinFilesTheStartSaysSoAndFails) {
    // With the skins path removed, the start has no skin files to read.
    QFile::remove(programFolder_.Path(QStringLiteral("skins")));

    EXPECT_EQ(TryStart(), StartupResult::Failed);

    EXPECT_EQ(messages_, QStringList{QStringLiteral("No Skin Files!!")});
    EXPECT_TRUE(application_.Terminated());
    // Nothing of the window is left: no tray icon, no title.
    EXPECT_EQ(window_, nullptr);
    // The title stays empty, while a successful start sets it to the window caption.
    EXPECT_EQ(application_.Title(), QString());
}

// Each row removes one piece of the skins folder.
struct SkinVariant {
    // Printed by PrintTo, so a failing row can be told apart in the output.
    const char* description;
    // Receives the skins folder path ending in a slash, so each lambda appends just a file name.
    std::function<void(const QString& skinsFolder)> change;
    // Whether TryStart is expected to return Ready; when false it must return Failed and show "No
    // Skin Files!!".
    bool ready;
    // The pages a window that started has.
    bool hasButtonPage;
    bool hasDpiPage;
};

// GoogleTest calls this to print a parameter in failure messages, so a failing row shows its
// description rather than raw bytes.
void PrintTo(const SkinVariant& row, std::ostream* stream) {
    *stream << NamePart(row.description);
}

class MainWindowSkinVariantsTest : public MainWindowFixture,
                                   public ::testing::WithParamInterface<SkinVariant> {};

TEST_P(MainWindowSkinVariantsTest, theWindowIsBuiltFromTheSkinsThatExist) {
    UseCopiedSkins();
    // UseCopiedSkins runs first, so each row changes its own copy of the skins in the program
    // folder.
    GetParam().change(programFolder_.Path(QStringLiteral("skins/")));

    const StartupResult result = TryStart();

    EXPECT_EQ(result, GetParam().ready ? StartupResult::Ready : StartupResult::Failed);
    EXPECT_EQ(messages_.contains(QStringLiteral("No Skin Files!!")), !GetParam().ready);
    // A start that failed leaves no window, and so no tray icon.
    ASSERT_EQ(window_ != nullptr, GetParam().ready);
    if (window_) {
        EXPECT_TRUE(window_->Tray().CoolTrayIcon1().IconVisible());
        ASSERT_TRUE(window_->Skins().frame);
        EXPECT_EQ(window_->Skins().buttonPage != nullptr, GetParam().hasButtonPage);
        EXPECT_EQ(window_->Skins().dpiPage != nullptr, GetParam().hasDpiPage);
    }
}

// Reads the whole file as UTF-8, keeps every line that does not contain `text`, and writes the
// rest back. Lines are split on '\n' only, so a "\r\n" file keeps its '\r' at the end of each kept
// line.
void RemoveLineWith(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList kept;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.contains(text)) {
            kept << line;
        }
    }
    file.close();
    // Truncate is needed because the new content is shorter; without it the old file's tail would
    // remain after the written text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kept.join(u'\n').toUtf8());
}

// Only a missing DPI page skin still starts, with the button page but no DPI page. Every other
// missing piece fails the start with no pages.
INSTANTIATE_TEST_SUITE_P(
    Skins, MainWindowSkinVariantsTest,
    ::testing::Values(
        SkinVariant{"all skins present", [](const QString&) {}, true, true, true},
        SkinVariant{"no frame skin",
                    [](const QString& folder) { QFile::remove(folder + "skin_config.ini"); }, false,
                    false, false},
        SkinVariant{
            "no button page skin",
            [](const QString& folder) { QFile::remove(folder + "skin_button_control.ini"); }, false,
            false, false},
        SkinVariant{"no DPI page skin: the page is simply absent",
                    [](const QString& folder) { QFile::remove(folder + "skin_dpi_control.ini"); },
                    true, true, false},
        SkinVariant{"a frame without \"Page position\" gets no pages",
                    [](const QString& folder) {
                        // Dropping the "Page position" line is enough to make the frame fail, even
                        // though the page skin files themselves remain.
                        RemoveLineWith(folder + "skin_config.ini", "Page position");
                    },
                    false, false, false}),
    [](const ::testing::TestParamInfo<SkinVariant>& info) { return std::to_string(info.index); });

TEST_F(MainWindowStartupTest, aNoticeAtStartRunsBeforeTheMouseIsLookedFor) {
    // The mouse is plugged before the start, so its arrival would be seen at once unless the
    // notice holds the search back.
    bus_->Plug(mouse_, Receiver());
    bool noticeShown = false;
    const auto notice = [this, &noticeShown] {
        noticeShown = true;
        // A modal message serves events while it is up; no arrival may run
        // under it.
        clock_.Advance(2000);
        QCoreApplication::processEvents();
        EXPECT_EQ(CommandsReceived(), 0u);
        // window_ may still be null while the notice is up, hence the check before asking for the
        // Config item.
        EXPECT_FALSE(window_ != nullptr && ConfigItemEnabled());
    };

    ASSERT_EQ(TryStart(StartWord::Hide, notice), StartupResult::Ready);

    EXPECT_TRUE(noticeShown);
    // Once the notice closes, the mouse is found and written to, and the Config item becomes
    // enabled.
    ASSERT_TRUE(WaitUntil([this] { return ConfigItemEnabled(); }));
    EXPECT_GT(CommandsReceived(), 0u);
}

TEST_F(MainWindowStartupTest, aSecondCopyEndsWithoutBuildingAnything) {
    // The running copy holds the instance; this one finds it.
    SingleInstance running(runtimeFolder_.Path(QStringLiteral("run")));
    // The run folder is made after the instance object is built but before Start, which needs the
    // folder to exist.
    QDir().mkpath(runtimeFolder_.Path(QStringLiteral("run")));
    ASSERT_EQ(running.Start(StartMode::Run), StartOutcome::FirstInstance);

    bool noticeShown = false;
    // The notice must not show for a second copy, so its callback only records whether it ran.
    EXPECT_EQ(TryStart(StartWord::None, [&noticeShown] { noticeShown = true; }),
              StartupResult::OtherCopyHandled);

    EXPECT_TRUE(application_.Terminated());
    EXPECT_EQ(window_, nullptr);
    EXPECT_FALSE(noticeShown);
    // No profile files are written, so this copy ended before loading the profiles.
    EXPECT_FALSE(programFolder_.Exists(QStringLiteral("config/Default1.pro")));
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(MainWindowStartupTest, destroyWithNoCopyRunningJustEnds) {
    // Destroy with no copy running ends at once, without claiming the instance.
    EXPECT_EQ(TryStart(StartWord::Destroy), StartupResult::OtherCopyHandled);

    EXPECT_TRUE(application_.Terminated());
    EXPECT_FALSE(singleInstance_->IsListening());
    EXPECT_EQ(window_, nullptr);
}

TEST_F(MainWindowStartupTest, aCurrentDpiValueThatIsNoNumberIsReportedAndEndsTheStart) {
    // The DPI value "two" is not a number, so reading it ends the start.
    programFolder_.WriteFile(QStringLiteral("currentDpi.ini"), "[Setting]\r\nDPI=two\r\n");

    EXPECT_EQ(TryStart(), StartupResult::Failed);

    EXPECT_EQ(window_, nullptr);
    ASSERT_EQ(messages_.size(), 1);
    // The message quotes the bad value, so the user can find it in the file.
    EXPECT_TRUE(messages_.front().contains(QStringLiteral("two")))
        << messages_.front().toStdString();
    EXPECT_TRUE(application_.Terminated());
}

// A copy that cannot make sure it is the only one runs, but leaves the mouse
// to whichever copy could be running beside it, and says why.
TEST_F(MainWindowStartupTest, anUnguardedCopyLeavesTheMouseAloneAndSaysWhy) {
    // Without a runtime folder, this copy cannot claim the single instance. It still starts, but
    // warns that it leaves the mouse alone.
    runtimeFolderExists_ = false;
    ASSERT_EQ(TryStart(), StartupResult::Ready);
    EXPECT_TRUE(messages_.join(u' ').contains(QStringLiteral("leaves the mouse alone")))
        << messages_.join(u' ').toStdString();
    bus_->Plug(mouse_, Receiver());
    // The HID layer sees the device, yet ten seconds later the window holds no mouse link and the
    // mouse has received no report.
    ASSERT_TRUE(WaitUntil([this] { return !hidCtrl_->Devices().empty(); }));
    clock_.Advance(10000);
    EXPECT_EQ(window_->Link().MouseDevice(), nullptr);
    EXPECT_TRUE(mouse_.Model().ReceivedReports().empty());
}

} // namespace
} // namespace wgmouse::testing
