// The DPI page's controls: their set-up and how both pages show the DPI
// levels, the colours and the light.

#include "config_window/dpi_page.h"
#include "config_window/page_formats.h"
#include "config_window/value_mappings.h"
#include "profiles/setting_ranges.h"

namespace wgmouse {

namespace {

// -1 marks the independent tick boxes, as opposed to the groups 0 to 3 below, one for each set of
// toggles made in SetUp.
constexpr std::int32_t CheckBox = -1;
constexpr std::int32_t DpiModeGroup = 0;
constexpr std::int32_t LightModeGroup = 1;
constexpr std::int32_t LightLevelGroup = 2;
constexpr std::int32_t BreathSpeedGroup = 3;
// Colour labels name the five profiles; a sixth level has no profile.
constexpr int ColourLabelCount = 5;

// Appends the number in decimal, e.g. ("DPIColor", 3) gives "DPIColor3".
QString Numbered(const char* prefix, int number) {
    return QString::fromLatin1(prefix) + QString::number(number);
}

// Moves a light-step slider and ticks the radio of the same step.
void ShowStep(TSkin* skin, const char* sliderName, const char* radioPrefix, int value) {
    // A missing skin makes both show functions do nothing.
    if (skin == nullptr) {
        return;
    }
    skin->SetSliderPos(QString::fromLatin1(sliderName), value);
    // The slider takes any value, but only values up to the range's top have a radio; a higher
    // value moves the slider and leaves the radios as they were.
    if (value <= LightStepRange.highest) {
        skin->SetChecked(Numbered(radioPrefix, value), true);
    }
}

} // namespace

// With no DPI page skin there is nothing to set up.
void DpiPage::SetUp() {
    TSkin* skin = context_.skins.dpiPage.get();
    if (skin == nullptr) {
        return;
    }
    // One tick box per DPI level, "DPICheck1" onwards, each outside any radio group.
    skin->MakeToggleList(NumberedNames(QStringLiteral("DPICheck"), 1, DpiLevelCount), CheckBox);
    SetUpDpiModeRadios(*skin, DpiModeGroup);
    FormatPageLabel(*skin, QStringLiteral("DPIModeCaption"), CaptionAlign::Right);
    for (int number = 1; number <= DpiLevelCount; ++number) {
        const QString spin = Numbered("DPI", number);
        // A spin is made only where the skin has a button of that name; the colour swatch below is
        // made either way.
        if (skin->FindButton(spin) != nullptr) {
            skin->MakeSpin(spin, 0, DpiLevelCount - 1, number - 1, false, QString());
            skin->SetTextColour(spin, PageTextColour, false);
        }
        skin->MakeSwatch(Numbered("DPIColor", number));
    }
    skin->MakeToggle(QStringLiteral("BreathLightFunc"), CheckBox);
    skin->MakeSwatch(QStringLiteral("BreathLightColor"));
    FormatPageLabel(*skin, QStringLiteral("BreathLighFuncCaption"), CaptionAlign::Left);
    FormatPageLabel(*skin, QStringLiteral("DPIColorCaption"), CaptionAlign::Right);
    // The loop runs to ColourLabelCount, not DpiLevelCount, so only five labels are formatted.
    for (int number = 1; number <= ColourLabelCount; ++number) {
        FormatPageLabel(*skin, Numbered("DPIColorMode", number), CaptionAlign::Centre);
    }
    // The two light modes form one radio group; RefreshLighting ticks one of them by these same
    // names.
    skin->MakeToggleList({QStringLiteral("Standard Mode"), QStringLiteral("Breath Mode")},
                         LightModeGroup);
    // Both sliders and both radio rows use LightStepRange, so a slider position and a radio number
    // name the same step, which ShowStep relies on.
    skin->MakeSlider(QStringLiteral("Light"), LightStepRange.lowest, LightStepRange.highest, 0,
                     SliderOptions{});
    skin->MakeToggleList(
        NumberedNames(QStringLiteral("LightLv"), LightStepRange.lowest, LightStepRange.highest),
        LightLevelGroup);
    FormatPageLabel(*skin, QStringLiteral("BrightnessCaption"), CaptionAlign::Right);
    skin->MakeSlider(QStringLiteral("Breath Speed"), LightStepRange.lowest, LightStepRange.highest,
                     0, SliderOptions{});
    skin->MakeToggleList(
        NumberedNames(QStringLiteral("BreathSpeed"), LightStepRange.lowest, LightStepRange.highest),
        BreathSpeedGroup);
    FormatPageLabel(*skin, QStringLiteral("BreathingCaption"), CaptionAlign::Right);
}

// Updates the level tick boxes and "Mode" radios on both pages from the edited profile, then
// recolours the swatches.
void DpiPage::RefreshDpiLevels() {
    const ProfileRecord& profile = context_.store.Profiles().Edited();
    for (TSkin* skin : {context_.skins.dpiPage.get(), context_.skins.buttonPage.get()}) {
        if (skin == nullptr) {
            continue;
        }
        for (int level = 0; level < DpiLevelCount; ++level) {
            const QString mode = Numbered("Mode", level + 1);
            const QString check = Numbered("DPICheck", level + 1);
            // An active level outside 0 to DpiLevelCount - 1 matches no row, and then every row
            // follows its inUse flag.
            if (level == profile.activeDpiLevel) {
                // The active level is always in use: its box shows ticked
                // and cannot be unticked.
                skin->SetEnabled(mode, true);
                skin->SetChecked(mode, true);
                skin->SetChecked(check, true);
                skin->SetEnabled(check, false);
            } else {
                // Any non-zero inUse counts as in use; an unused level's Mode radio is disabled,
                // while its tick box stays enabled so that it can be ticked.
                const bool inUse = profile.dpiLevels[static_cast<std::size_t>(level)].inUse != 0;
                skin->SetEnabled(mode, inUse);
                skin->SetChecked(check, inUse);
                skin->SetEnabled(check, true);
            }
        }
    }
    RefreshColours();
}

// Puts each level's stored index into its spin, with the matching DpiValues entry as the text;
// e.g. index 2 shows DpiValues[2].
void DpiPage::RefreshDpiValues() {
    TSkin* skin = context_.skins.dpiPage.get();
    if (skin == nullptr) {
        return;
    }
    const ProfileRecord& profile = context_.store.Profiles().Edited();
    for (int level = 0; level < DpiLevelCount; ++level) {
        const int index = profile.dpiLevels[static_cast<std::size_t>(level)].dpiIndex;
        // A stored index beyond the table (only a hand-made file holds one)
        // shows its number rather than reading past the table.
        const QString text = index < DpiLevelCount
                                 ? QString::number(DpiValues[static_cast<std::size_t>(index)])
                                 : QString::number(index);
        skin->SetSpinValue(Numbered("DPI", level + 1), index, text);
    }
}

// When dpiIndicator is below 1, the swatches show each profile's colour; otherwise they show each
// DPI level's colour from the edited profile. The captions and the breath-light swatch are
// refreshed in either case, even with no DPI page skin.
void DpiPage::RefreshColours() {
    if (TSkin* skin = context_.skins.dpiPage.get()) {
        const ProfileTable& profiles = context_.store.Profiles();
        if (context_.store.Settings().dpiIndicator < 1) {
            for (int profile = 0; profile < ProfileCount; ++profile) {
                skin->SetSwatchColour(Numbered("DPIColor", profile + 1),
                                      ScreenColour(profiles.Profile(profile).profileColor), true);
            }
        } else {
            for (int level = 0; level < DpiLevelCount; ++level) {
                skin->SetSwatchColour(
                    Numbered("DPIColor", level + 1),
                    ScreenColour(
                        profiles.Edited().dpiLevels[static_cast<std::size_t>(level)].colour),
                    true);
            }
        }
    }
    RefreshColourCaptions();
    RefreshLightColour();
}

void DpiPage::RefreshColourCaptions() {
    TSkin* skin = context_.skins.dpiPage.get();
    if (skin == nullptr) {
        return;
    }
    // This is the same split as the < 1 test in RefreshColours, so for any integer setting the
    // captions match the swatches.
    const bool perDpiLevel = context_.store.Settings().dpiIndicator > 0;
    skin->SetCaption(QStringLiteral("DPIColorCaption"),
                     context_.language.LanguageText(perDpiLevel ? TextId::DpiColourCaption
                                                                : TextId::ProfileColourCaption));
    const QString label =
        context_.language.LanguageText(perDpiLevel ? TextId::Dpi : TextId::Profile);
    // e.g. with per-level colours the labels read the Dpi text followed by 1 to 5.
    for (int number = 1; number <= ColourLabelCount; ++number) {
        skin->SetCaption(Numbered("DPIColorMode", number), label + QString::number(number));
    }
}

// Sets "BreathLightColor" on both pages: the profile colour when dpiIndicator is below 1,
// otherwise the colour of the active DPI level.
void DpiPage::RefreshLightColour() {
    const ProfileRecord& profile = context_.store.Profiles().Edited();
    // An active level at or past DpiLevelCount falls back to level 0, so the read stays inside
    // dpiLevels.
    const int activeLevel = profile.activeDpiLevel < DpiLevelCount ? profile.activeDpiLevel : 0;
    const ColourLevels& colour =
        context_.store.Settings().dpiIndicator < 1
            ? profile.profileColor
            : profile.dpiLevels[static_cast<std::size_t>(activeLevel)].colour;
    for (TSkin* skin : {context_.skins.buttonPage.get(), context_.skins.dpiPage.get()}) {
        if (skin != nullptr) {
            skin->SetSwatchColour(QStringLiteral("BreathLightColor"), ScreenColour(colour), true);
        }
    }
}

// The colours come first and also run when the DPI page skin is missing, since they update the
// button page's swatch too.
void DpiPage::RefreshLighting() {
    RefreshColours();
    TSkin* skin = context_.skins.dpiPage.get();
    if (skin == nullptr) {
        return;
    }
    const ProfileRecord& profile = context_.store.Profiles().Edited();
    // Any non-zero breathMode ticks "Breath Mode"; zero ticks "Standard Mode".
    skin->SetChecked(profile.breathMode != 0 ? QStringLiteral("Breath Mode")
                                             : QStringLiteral("Standard Mode"),
                     true);
    // The box mirrors the same dpiIndicator > 0 test that chooses per-level colours.
    skin->SetChecked(QStringLiteral("BreathLightFunc"), context_.store.Settings().dpiIndicator > 0);
    ShowLightLevel(skin, profile.lightLevel);
    ShowBreathSpeed(skin, profile.breathSpeed);
}

void DpiPage::ShowLightLevel(TSkin* skin, int value) {
    ShowStep(skin, "Light", "LightLv", value);
}

void DpiPage::ShowBreathSpeed(TSkin* skin, int value) {
    ShowStep(skin, "Breath Speed", "BreathSpeed", value);
}

} // namespace wgmouse
