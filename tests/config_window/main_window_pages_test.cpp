// The two pages inside the whole configuration window: what their edits send
// to the in-process emulated mouse when applied, and how the mouse's own DPI
// level changes reach them.

#include "main_window_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace wgmouse::testing {
namespace {

using Command = std::vector<std::uint8_t>;

class MainWindowPagesTest : public MainWindowFixture {
protected:
    // Opens the window with the mouse there and forgets the arrival's write.
    void OpenWithMouse() {
        Start();
        PlugMouse();
        ASSERT_TRUE(window_->Form().Visible());
        arrivalCommands_ = CommandsReceived();
    }

    TSkin& ButtonPageSkin() { return *window_->Skins().buttonPage; }
    TSkin& DpiPageSkin() { return *window_->Skins().dpiPage; }
    ProfileRecord& Edited() { return Store().Profiles().Edited(); }

    // The commands the mouse received since the window opened.
    std::vector<Command> CommandsSinceOpening() const {
        const auto& reports = mouse_.Model().ReceivedReports();
        return {reports.begin() + static_cast<std::ptrdiff_t>(arrivalCommands_), reports.end()};
    }

    // Chooses `itemName` under `subMenuName` in the function menu that a click
    // on `buttonControl` opens, the way the pointer does it.
    void ChooseFromButtonMenu(const QString& buttonControl, const char* subMenuName,
                              const char* itemName) {
        TTntMenuItem* subMenu =
            window_->Menus().buttonConfig.Find(QString::fromLatin1(subMenuName));
        TTntMenuItem* item = window_->Menus().buttonConfig.Find(QString::fromLatin1(itemName));
        ASSERT_NE(subMenu, nullptr);
        ASSERT_NE(item, nullptr);
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(open, nullptr);
            open->setActiveAction(subMenu->Action());
            QTest::keyClick(open, Qt::Key_Right);
            QTimer::singleShot(0, [&] {
                auto* shownSubMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(shownSubMenu, nullptr);
                QTest::mouseClick(shownSubMenu, Qt::LeftButton, {},
                                  shownSubMenu->actionGeometry(item->Action()).center());
                chosen = true;
            });
        });
        Click(ButtonPageSkin(), buttonControl);
        EXPECT_TRUE(chosen);
    }

    std::size_t arrivalCommands_ = 0;
};

// The commands of one button in a write: from its first command to the
// commit, found by the button number the first chunk carries.
std::vector<Command> ButtonStreamCommands(const std::vector<Command>& commands, int button) {
    constexpr std::uint8_t StreamChunk = 0x51;
    constexpr std::uint8_t StreamCommit = 0x52;
    std::vector<Command> found;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const Command& command = commands[index];
        if (command[1] == StreamChunk && command[2] == 0 && command[3] == button) {
            for (; index < commands.size(); ++index) {
                found.push_back(commands[index]);
                if (commands[index][1] == StreamCommit) {
                    break;
                }
            }
            break;
        }
    }
    return found;
}

TEST_F(MainWindowPagesTest, copyChosenForTheFourthButtonReachesTheMouseAndItsFile) {
    OpenWithMouse();

    ChooseFromButtonMenu(QStringLiteral("Btn4"), "Editor", "Copy");
    EXPECT_EQ(ButtonPageSkin().FindButton(QStringLiteral("Btn4"))->Caption, QStringLiteral("Copy"));
    Click(Frame(), QStringLiteral("BUTTON_APPLY"));
    WaitForTheWrite();

    // Button 3, four steps (check 4 ^ 0x5A), the first two pressing; then
    // left Ctrl, C, C, left Ctrl in the mouse's key numbers.
    const std::vector<Command> expected = {
        {0x05, 0x51, 0x00, 0x03, 0x04, 0x5E, 0x03},
        {0x05, 0x51, 0x04, 0x00, 0x00, 0x00, 0x00},
        {0x05, 0x51, 0x08, 0x3A, 0x30, 0x30, 0x3A},
        {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00},
    };
    EXPECT_EQ(ButtonStreamCommands(CommandsSinceOpening(), 3), expected);
    const ProfileRecord stored = ProfileOnDisk(0);
    EXPECT_EQ(stored.buttons[3].functionPart, Edited().buttons[3].functionPart);
    EXPECT_EQ(stored.buttons[3].functionPart.functionIndex, 36);
}

TEST_F(MainWindowPagesTest, pollingLevelAndLightEditsReachTheMouseOnApply) {
    OpenWithMouse();
    // Level 3 is in use and not the active one, so its box takes clicks.
    ASSERT_NE(Edited().activeDpiLevel, 2);
    ASSERT_NE(Edited().dpiLevels[2].inUse, 0);
    // Steady light at 125 Hz to start from.
    Edited().reportRate = 1;
    Edited().breathMode = 0;
    Edited().breathSpeed = 2;
    Edited().lightLevel = 1;
    window_->View().RefreshProfileView();

    Click(ButtonPageSkin(), QStringLiteral("1000Hz"));
    Click(DpiPageSkin(), QStringLiteral("DPICheck3"));
    Click(DpiPageSkin(), QStringLiteral("Breath Mode"));
    Click(Frame(), QStringLiteral("BUTTON_APPLY"));
    WaitForTheWrite();

    EXPECT_EQ(Edited().dpiLevels[2].inUse, 0);
    EXPECT_EQ(ProfileOnDisk(0).dpiLevels[2].inUse, 0);
    const MouseModel::LightingSetting& lighting = mouse_.Model().Lighting();
    EXPECT_EQ(lighting.reportRate, 8);
    // Breathing at speed 2 lights fully and breathes at the third step.
    EXPECT_EQ(lighting.light & 0x07, 0x04);
    EXPECT_EQ(lighting.breath, 0x20);
    // The level's use stays on the computer: its command goes out unchanged.
    const std::vector<Command> commands = CommandsSinceOpening();
    const auto thirdLevel = std::find_if(commands.begin(), commands.end(), [](const Command& c) {
        return c[1] == 0xB2 && c[2] == 2;
    });
    ASSERT_NE(thirdLevel, commands.end());
    EXPECT_EQ((*thirdLevel)[6], 0x00); // 1600 DPI
}

TEST_F(MainWindowPagesTest, aDpiLevelChosenOnTheMouseMovesTheRadiosOfBothPages) {
    OpenWithMouse();
    for (DpiLevel& level : Edited().dpiLevels) {
        level.inUse = 1;
    }

    mouse_.SelectDpiLevel(4);

    ASSERT_TRUE(WaitUntil([&] { return Edited().activeDpiLevel == 4; }));
    for (TSkin* page : {&ButtonPageSkin(), &DpiPageSkin()}) {
        EXPECT_TRUE(page->IsChecked(QStringLiteral("Mode5")));
        EXPECT_FALSE(page->IsChecked(QStringLiteral("Mode1")));
    }
    EXPECT_FALSE(DpiPageSkin().FindButton(QStringLiteral("DPICheck5"))->Enabled);
}

} // namespace
} // namespace wgmouse::testing
