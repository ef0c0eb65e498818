/*
 * Tests the DPI page through PageFixture. Per-level in-use boxes, mode radios and DPI spins work
 * on the edited profile's levels, and the mode radios' state is mirrored on the button page. The
 * colour swatches stand for the profiles or for the DPI levels, depending on the dpiIndicator
 * setting. Colour picks go through the fixture's dialogs_ stub, which answers the next dialog with
 * a given colour or with nullopt for cancel. Slider and radio pairs for light and breathing keep
 * each other and the profile in step.
 */
#include "config_window/value_mappings.h"
#include "page_fixture.h"

#include <QFile>

namespace wgmouse::testing {
namespace {

using DpiPageTest = PageFixture;

// Builds one-based control names such as Mode3 or DPICheck3 from a prefix and a number.
QString Name(const char* prefix, int number) {
    return QString::fromLatin1(prefix) + QString::number(number);
}

TEST_F(DpiPageTest, levelsInUseAreChoosableAndTheActiveOneIsFixed) {
    // The active level 2 is deliberately not in use. Its radio stays enabled and checked, and its
    // box is ticked but disabled. Level 0, neither active nor in use, has a disabled radio and an
    // unticked, enabled box.
    const std::uint8_t inUse[] = {0, 1, 0, 1, 1, 0};
    for (int level = 0; level < DpiLevelCount; ++level) {
        Edited().dpiLevels[static_cast<std::size_t>(level)].inUse = inUse[level];
    }
    Edited().activeDpiLevel = 2;
    dpiPage_.RefreshDpiLevels();
    for (int level = 0; level < DpiLevelCount; ++level) {
        const bool active = level == 2;
        const TSkinButton& mode = Control(DpiSkin(), Name("Mode", level + 1));
        const TSkinButton& check = Control(DpiSkin(), Name("DPICheck", level + 1));
        EXPECT_EQ(mode.Enabled, active || inUse[level] != 0) << level;
        EXPECT_EQ(mode.Checked, active) << level;
        EXPECT_EQ(check.Checked, active || inUse[level] != 0) << level;
        EXPECT_EQ(check.Enabled, !active) << level;
        EXPECT_EQ(Control(ButtonSkin(), Name("Mode", level + 1)).Enabled, mode.Enabled) << level;
    }
}

TEST_F(DpiPageTest, untickingALevelDisablesItsRadio) {
    for (DpiLevel& level : Edited().dpiLevels) {
        level.inUse = 1;
    }
    dpiPage_.RefreshDpiLevels();
    // DPICheck3 is level index 2. Unticking it clears inUse and disables Mode3 on both pages, and
    // a second click restores it.
    Click(DpiSkin(), QStringLiteral("DPICheck3"));
    EXPECT_EQ(Edited().dpiLevels[2].inUse, 0);
    EXPECT_FALSE(Control(DpiSkin(), QStringLiteral("Mode3")).Enabled);
    EXPECT_FALSE(Control(ButtonSkin(), QStringLiteral("Mode3")).Enabled);
    Click(DpiSkin(), QStringLiteral("DPICheck3"));
    EXPECT_EQ(Edited().dpiLevels[2].inUse, 1);
    EXPECT_TRUE(Control(DpiSkin(), QStringLiteral("Mode3")).Enabled);
    // The active level's box takes no clicks.
    Click(DpiSkin(), Name("DPICheck", Edited().activeDpiLevel + 1));
    EXPECT_TRUE(Control(DpiSkin(), Name("DPICheck", Edited().activeDpiLevel + 1)).Checked);
}

TEST_F(DpiPageTest, dpiSpinShowsTheValueAndMakesItsLevelActive) {
    // DPI2 edits level index 1. Its dpiIndex 0 shows as 800, and one step up becomes 1 (1200), is
    // stored, and makes that level the active one.
    Edited().dpiLevels[1].dpiIndex = 0;
    Edited().activeDpiLevel = 0;
    dpiPage_.RefreshDpiValues();
    dpiPage_.RefreshDpiLevels();
    TSkinButton& spin = Control(DpiSkin(), QStringLiteral("DPI2"));
    EXPECT_EQ(spin.Caption, QStringLiteral("800"));
    ClickAt(DpiSkin(), spin.SpinUpArea.Bounds());
    EXPECT_EQ(spin.SpinValue, 1);
    EXPECT_EQ(spin.Caption, QStringLiteral("1200"));
    EXPECT_EQ(Edited().dpiLevels[1].dpiIndex, 1);
    EXPECT_EQ(Edited().activeDpiLevel, 1);
    EXPECT_TRUE(DpiSkin().IsChecked(QStringLiteral("Mode2")));
}

TEST_F(DpiPageTest, dpiSpinAtItsTopStaysAndSendsNothing) {
    // Index 5 (4800) is the top, so a step up leaves the value and the active level unchanged.
    Edited().dpiLevels[1].dpiIndex = 5;
    Edited().activeDpiLevel = 0;
    dpiPage_.RefreshDpiValues();
    TSkinButton& spin = Control(DpiSkin(), QStringLiteral("DPI2"));
    EXPECT_EQ(spin.Caption, QStringLiteral("4800"));
    ClickAt(DpiSkin(), spin.SpinUpArea.Bounds());
    EXPECT_EQ(spin.SpinValue, 5);
    EXPECT_EQ(spin.Caption, QStringLiteral("4800"));
    EXPECT_EQ(Edited().activeDpiLevel, 0);
}

TEST_F(DpiPageTest, indicatorSwitchesSwatchesAndCaptionsToTheDpiLevels) {
    // Profile colours, level colours and the edited profile get different levels so each swatch's
    // source can be told apart. The first component lands in the lowest byte: {9, 0, 0} fills
    // 0x0000FF, and level 3 shows as 0x55.
    store_.Profiles().Profile(3).profileColor = ColourLevels{9, 0, 0};
    Edited().dpiLevels[3].colour = ColourLevels{0, 9, 0};
    Edited().dpiLevels[0].colour = ColourLevels{0, 0, 9};
    Edited().profileColor = ColourLevels{3, 3, 3};
    Edited().activeDpiLevel = 0;
    dpiPage_.RefreshLighting();
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColorCaption")).Caption,
              QStringLiteral("PROFILE COLOR"));
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColorMode2")).Caption,
              QStringLiteral("Profile2"));
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColor4")).FillColour, 0x0000FFu);
    EXPECT_EQ(Control(ButtonSkin(), QStringLiteral("BreathLightColor")).FillColour, 0x555555u);

    // With the indicator on, the swatches show the level colours, so DPIColor4 shows level 3's
    // green, and the light swatch on both skins follows active level 0.
    Click(DpiSkin(), QStringLiteral("BreathLightFunc"));
    EXPECT_EQ(store_.Settings().dpiIndicator, 1);
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColorCaption")).Caption,
              QStringLiteral("DPI COLOR"));
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColorMode5")).Caption, QStringLiteral("DPI5"));
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColor4")).FillColour, 0x00FF00u);
    for (TSkin* skin : {&ButtonSkin(), &DpiSkin()}) {
        EXPECT_EQ(Control(*skin, QStringLiteral("BreathLightColor")).FillColour, 0xFF0000u);
    }
    // The setting reaches config.ini only when a profile is written to the mouse.
    EXPECT_FALSE(QFile::exists(store_.Paths().ProgramFolder() + QStringLiteral("config.ini")));
}

TEST_F(DpiPageTest, profileSwatchEditsThatProfilesColour) {
    store_.Profiles().SetEditedProfile(0);
    const ColourLevels editedBefore = Edited().profileColor;
    // The colour dialog answer 0x00FF0000 becomes {0, 0, 9} and goes to profile index 2 (the third
    // swatch), not to the edited profile 0.
    dialogs_.AnswerNextColourDialog(ColourBgr{0x00FF0000});
    Click(DpiSkin(), QStringLiteral("DPIColor3"));
    EXPECT_EQ(store_.Profiles().Profile(2).profileColor, (ColourLevels{0, 0, 9}));
    EXPECT_EQ(Edited().profileColor, editedBefore);
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("DPIColor3")).FillColour, 0xFF0000u);

    // The sixth swatch and the light swatch stand for the edited profile.
    dialogs_.AnswerNextColourDialog(ColourBgr{0x000000AA});
    // PickColour returns whether a colour was applied. Here 0xAA becomes level 6.
    EXPECT_TRUE(dpiPage_.PickColour(5));
    EXPECT_EQ(Edited().profileColor, (ColourLevels{6, 0, 0}));
}

TEST_F(DpiPageTest, cancelledColourDialogChangesNothing) {
    const ProfileRecord before = Edited();
    dialogs_.AnswerNextColourDialog(std::nullopt);
    // A cancelled dialog returns false and stores nothing. The dialog was still opened once,
    // starting from the edited profile's screen colour.
    EXPECT_FALSE(dpiPage_.PickColour(-1));
    EXPECT_EQ(Edited(), before);
    ASSERT_EQ(dialogs_.Requests().size(), 1u);
    EXPECT_EQ(dialogs_.Requests()[0].initialColour, ScreenColour(before.profileColor));
}

TEST_F(DpiPageTest, levelColourPickedWithTheIndicatorOn) {
    store_.Settings().dpiIndicator = 1;
    Edited().activeDpiLevel = 4;
    Edited().dpiLevels[4].colour = ColourLevels{1, 4, 7};
    // Confirming the shown colour keeps it.
    dialogs_.AnswerNextColourDialog(ScreenColour(ColourLevels{1, 4, 7}));
    EXPECT_TRUE(dpiPage_.PickColour(-1));
    EXPECT_EQ(Edited().dpiLevels[4].colour, (ColourLevels{1, 4, 7}));
    dialogs_.AnswerNextColourDialog(ColourBgr{0x00FFFFFF});
    EXPECT_TRUE(dpiPage_.PickColour(1));
    EXPECT_EQ(Edited().dpiLevels[1].colour, (ColourLevels{9, 9, 9}));
}

TEST_F(DpiPageTest, lightAndBreathingControlsMoveTogether) {
    // The light slider and the LightLvN radios mirror each other, and both store lightLevel.
    DpiSkin().SetSliderPos(QStringLiteral("Light"), 2);
    dpiPage_.DpiPageEvent(DpiSkin(), Control(DpiSkin(), QStringLiteral("Light")));
    EXPECT_EQ(Edited().lightLevel, 2);
    EXPECT_TRUE(DpiSkin().IsChecked(QStringLiteral("LightLv2")));

    Click(DpiSkin(), QStringLiteral("LightLv0"));
    EXPECT_EQ(Edited().lightLevel, 0);
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("Light")).SliderValue, 0);

    // The breath-speed radios and slider mirror each other as well. Moving the slider to 1 must
    // untick BreathSpeed3.
    Click(DpiSkin(), QStringLiteral("BreathSpeed3"));
    EXPECT_EQ(Edited().breathSpeed, 3);
    EXPECT_EQ(Control(DpiSkin(), QStringLiteral("Breath Speed")).SliderValue, 3);
    DpiSkin().SetSliderPos(QStringLiteral("Breath Speed"), 1);
    dpiPage_.DpiPageEvent(DpiSkin(), Control(DpiSkin(), QStringLiteral("Breath Speed")));
    EXPECT_EQ(Edited().breathSpeed, 1);
    EXPECT_TRUE(DpiSkin().IsChecked(QStringLiteral("BreathSpeed1")));
    EXPECT_FALSE(DpiSkin().IsChecked(QStringLiteral("BreathSpeed3")));
}

TEST_F(DpiPageTest, lightModeRadiosStoreAndShowTheMode) {
    Click(DpiSkin(), QStringLiteral("Breath Mode"));
    EXPECT_EQ(Edited().breathMode, 1);
    Click(DpiSkin(), QStringLiteral("Standard Mode"));
    EXPECT_EQ(Edited().breathMode, 0);
    // RefreshLighting shows the stored mode and light level on the radios.
    Edited().breathMode = 1;
    Edited().lightLevel = 3;
    dpiPage_.RefreshLighting();
    EXPECT_TRUE(DpiSkin().IsChecked(QStringLiteral("Breath Mode")));
    EXPECT_FALSE(DpiSkin().IsChecked(QStringLiteral("Standard Mode")));
    EXPECT_TRUE(DpiSkin().IsChecked(QStringLiteral("LightLv3")));
}

} // namespace
} // namespace wgmouse::testing
