// The texts of the main window: menu captions and the choice of language.

#include "device/memory_mouse_settings.h"
#include "main_window_fixture.h"

namespace wgmouse::testing {
namespace {

// Each test here starts with a window that came up fully, so window_ and its menus can be used
// without null checks.
class MainWindowLanguageTest : public MainWindowFixture {
protected:
    // An ASSERT in SetUp ends the test before its body, so no test body runs against a window that
    // failed to start.
    void SetUp() override { ASSERT_EQ(TryStart(), StartupResult::Ready); }

    // Returns a placeholder text rather than null for an absent item, so a wrong item name fails
    // the caption comparison instead of crashing the test.
    QString MenuCaption(const TntPopupMenu& menu, const char* item) {
        const TTntMenuItem* found = menu.Find(QString::fromLatin1(item));
        return found != nullptr ? found->Caption() : QStringLiteral("<missing>");
    }
};

TEST_F(MainWindowLanguageTest, theMenusTakeTheirCaptionsFromTheTable) {
    const WindowMenus& menus = window_->Menus();
    EXPECT_EQ(MenuCaption(menus.trayIcon, "Config"), QStringLiteral("Control panel"));
    EXPECT_EQ(MenuCaption(menus.trayIcon, "Exit"), QStringLiteral("Exit"));
    EXPECT_EQ(MenuCaption(menus.buttonConfig, "Cancel"), QStringLiteral("Undo"));
    EXPECT_EQ(MenuCaption(menus.buttonConfig, "KeyDisable"), QStringLiteral("Disable"));
    EXPECT_EQ(MenuCaption(menus.buttonConfig, "MouseBtnLeft"), QStringLiteral("Click"));
    // Each table row names an item in either the tray menu or the button-config menu: the tray
    // menu is searched first, then the other. The item must exist in one of them, and its caption
    // must equal the current language's text for the row's id.
    for (const MenuCaptionRow& row : MenuCaptionRows) {
        const QString name = QString::fromLatin1(row.itemName);
        const TTntMenuItem* item = menus.trayIcon.Find(name);
        if (item == nullptr) {
            item = menus.buttonConfig.Find(name);
        }
        ASSERT_NE(item, nullptr) << row.itemName;
        EXPECT_EQ(item->Caption(), window_->CurrentLanguage().LanguageText(row.text))
            << row.itemName;
    }
}

// Each language item keeps its caption in its own language, whichever language is current.
TEST_F(MainWindowLanguageTest, eachLanguageItemShowsItsOwnName) {
    const TntPopupMenu& menu = window_->Menus().language;
    EXPECT_EQ(MenuCaption(menu, "LanguageEng"), QStringLiteral("English"));
    EXPECT_EQ(MenuCaption(menu, "LanguageChS"), QStringLiteral("中文(简体)"));
    EXPECT_EQ(MenuCaption(menu, "LanguageChT"), QStringLiteral("中文(繁體)"));
}

TEST_F(MainWindowLanguageTest, selectingTheCurrentLanguageAgainDoesNothing) {
    // The first selection of 2 is a real change, so it writes Language=2 to config.ini.
    window_->SelectLanguage(2);
    ASSERT_EQ(ConfigIniValue(QStringLiteral("Language")), QStringLiteral("2"));
    // Changed behind the window's back: a second selection of 2 must not save.
    IniFile(programFolder_.Path(QStringLiteral("config.ini")))
        .WriteString(QStringLiteral("Setting"), QStringLiteral("Language"), QStringLiteral("7"));
    // A caption changed by hand shows whether the second selection relabels the frame.
    Frame().SetCaption(QStringLiteral("BUTTON_OK"), QStringLiteral("changed"));

    window_->SelectLanguage(2);

    // The file still reads 7, so the repeated selection of the current language returned before
    // saving. The OK button keeps its hand-set caption, so it returned before relabeling as well.
    EXPECT_EQ(ConfigIniValue(QStringLiteral("Language")), QStringLiteral("7"));
    EXPECT_EQ(Frame().FindButton(QStringLiteral("BUTTON_OK"))->Caption, QStringLiteral("changed"));
}

TEST_F(MainWindowLanguageTest, aNewLanguageNumberIsSavedButTheTextsStayEnglish) {
    // Language 1 differs from the current one, so it is stored both in the settings and in
    // config.ini.
    window_->SelectLanguage(1);

    EXPECT_EQ(Store().Settings().language, 1);
    EXPECT_EQ(ConfigIniValue(QStringLiteral("Language")), QStringLiteral("1"));
    // Every menu and frame caption below stays English after the switch to language 1.
    EXPECT_EQ(MenuCaption(window_->Menus().language, "LanguageEng"), QStringLiteral("English"));
    EXPECT_EQ(MenuCaption(window_->Menus().language, "LanguageChS"), QStringLiteral("中文(简体)"));
    EXPECT_EQ(MenuCaption(window_->Menus().language, "LanguageChT"), QStringLiteral("中文(繁體)"));
    EXPECT_EQ(MenuCaption(window_->Menus().trayIcon, "Config"), QStringLiteral("Control panel"));
    EXPECT_EQ(Frame().FindButton(QStringLiteral("Language"))->Caption, QStringLiteral("English"));
    // Profile buttons are numbered from 1 to ProfileCount, and each keeps its caption
    // "Profile<n>".
    for (int index = 1; index <= ProfileCount; ++index) {
        EXPECT_EQ(Frame().FindButton(QStringLiteral("Profile%1").arg(index))->Caption,
                  QStringLiteral("Profile%1").arg(index));
    }
}

TEST_F(MainWindowLanguageTest, aLanguageItemSelectsTheLanguageOfItsTag) {
    TTntMenuItem* item = window_->Menus().language.Find(QStringLiteral("LanguageChT"));
    ASSERT_NE(item, nullptr);

    // LanguageChT carries language number 2, so clicking it must write 2 to config.ini.
    item->Click();

    EXPECT_EQ(ConfigIniValue(QStringLiteral("Language")), QStringLiteral("2"));
}

// The desktop in these tests has every setting but the wheel lines.
class DesktopSettingHintTest : public MainWindowFixture {
protected:
    void SetUp() override {
        auto desktop = std::make_unique<MemoryMouseSettings>();
        desktop->lacked = {MouseSetting::WheelScrollLines};
        mouseSettings_ = std::move(desktop);
        ASSERT_EQ(TryStart(), StartupResult::Ready);
    }

    TSkin& ButtonPage() { return *window_->Skins().buttonPage; }
    // Returns a placeholder for a control name that is not on the button page, so a misspelt name
    // fails the comparison rather than dereferencing null.
    QString HintOf(const char* name) {
        const TSkinButton* control = ButtonPage().FindButton(QString::fromLatin1(name));
        return control != nullptr ? control->Hint : QStringLiteral("<missing>");
    }
};

TEST_F(DesktopSettingHintTest, theControlsOfASettingTheDesktopLacksSaySo) {
    const QString notApplied = window_->CurrentLanguage().LanguageText(TextId::SettingNotOnDesktop);
    EXPECT_EQ(notApplied, QStringLiteral("Not applied: your desktop has no such setting."));
    // These three controls belong to the wheel scroll setting, which the desktop lacks, so each
    // carries the not-applied hint.
    for (const char* name : {"Spin scroll speed", "Scroll speed", "ScrollSpeedCaption"}) {
        EXPECT_EQ(HintOf(name), notApplied) << name;
    }
    // The controls of settings the desktop has keep an empty hint.
    for (const char* name :
         {"Enhance pointer precision", "Spin Pointer Speed", "Slider Pointer Speed",
          "PointSpeedCaption", "Spin Double Click Speed", "Slider Double Click Speed"}) {
        EXPECT_EQ(HintOf(name), QString()) << name;
    }
}

TEST_F(DesktopSettingHintTest, theTipShowsWhileThePointerIsOnTheControl) {
    TSkin& page = ButtonPage();
    const TSkinButton* slider = page.FindButton(QStringLiteral("Scroll speed"));
    ASSERT_NE(slider, nullptr);
    // Hovering over a control sets the page surface's tooltip to that control's hint.
    HoverAt(page, MiddleOf(*slider));
    ASSERT_NE(page.Surface, nullptr);
    EXPECT_EQ(page.Surface->toolTip(), HintOf("Scroll speed"));
    const TSkinButton* speed = page.FindButton(QStringLiteral("Slider Pointer Speed"));
    ASSERT_NE(speed, nullptr);
    // Moving to a control whose hint is empty clears the tooltip rather than keeping the previous
    // one.
    HoverAt(page, MiddleOf(*speed));
    EXPECT_EQ(page.Surface->toolTip(), QString());
}

} // namespace
} // namespace wgmouse::testing
