// What the DPI page does with a click, and the colour picker both pages use.

#include "config_window/dpi_page.h"
#include "config_window/page_formats.h"
#include "config_window/value_mappings.h"
#include "profiles/setting_ranges.h"

namespace wgmouse {

// Each control name is tried in turn and only the first match acts; the level index is used as a
// 0-based slot in the edited profile's level table.
void DpiPage::DpiPageEvent(TSkin& skin, TSkinButton& control) {
    const QString& name = control.Name;
    ProfileRecord& profile = context_.store.Profiles().Edited();
    auto indexIn = [&name](const char* prefix, int first, int last) {
        return NumberedIndex(name, QString::fromLatin1(prefix), first, last);
    };
    if (const std::optional<int> level = indexIn("Mode", 1, DpiLevelCount)) {
        profile.activeDpiLevel = static_cast<std::uint8_t>(*level);
        RefreshDpiLevels();
    } else if (const std::optional<int> level = indexIn("DPICheck", 1, DpiLevelCount)) {
        // Turning a level on or off refreshes the levels shown on both pages.
        profile.dpiLevels[static_cast<std::size_t>(*level)].inUse = control.Checked ? 1 : 0;
        RefreshDpiLevels();
    } else if (const std::optional<int> level = indexIn("DPIColor", 1, DpiLevelCount)) {
        // Picks the colour of that DPI level, provided the indicator setting is on.
        PickColour(*level);
    } else if (const std::optional<int> level = indexIn("DPI", 1, DpiLevelCount)) {
        // The spin's position is stored as the level's dpiIndex, not as a DPI value. The values
        // are refreshed before the level becomes the active one.
        profile.dpiLevels[static_cast<std::size_t>(*level)].dpiIndex =
            static_cast<std::uint8_t>(control.SpinValue);
        RefreshDpiValues();
        // Changing a level's value makes it the level in use.
        profile.activeDpiLevel = static_cast<std::uint8_t>(*level);
        RefreshDpiLevels();
    } else if (name == QLatin1String("BreathLightFunc")) {
        // The indicator setting is shared by all profiles and chooses which colours the swatches
        // stand for, so the colours are redrawn.
        context_.store.Settings().dpiIndicator = control.Checked ? 1 : 0;
        RefreshColours();
    } else if (name == QLatin1String("BreathLightColor")) {
        PickColour(-1);
    } else if (name == QLatin1String("Standard Mode") || name == QLatin1String("Breath Mode")) {
        // Both radios write one flag: 1 for Breath Mode, 0 for Standard Mode.
        profile.breathMode = name == QLatin1String("Breath Mode") ? 1 : 0;
    } else if (name == QLatin1String("Light")) {
        profile.lightLevel = static_cast<std::uint8_t>(control.SliderValue);
        ShowLightLevel(&skin, control.SliderValue);
    } else if (name == QLatin1String("Breath Speed")) {
        profile.breathSpeed = static_cast<std::uint8_t>(control.SliderValue);
        ShowBreathSpeed(&skin, control.SliderValue);
    } else if (const std::optional<int> step =
                   indexIn("LightLv", LightStepRange.lowest, LightStepRange.highest)) {
        // The step buttons store their own number as the value, within LightStepRange, just as the
        // slider stores its position.
        profile.lightLevel = static_cast<std::uint8_t>(*step);
        ShowLightLevel(&skin, *step);
    } else if (const std::optional<int> step =
                   indexIn("BreathSpeed", LightStepRange.lowest, LightStepRange.highest)) {
        profile.breathSpeed = static_cast<std::uint8_t>(*step);
        ShowBreathSpeed(&skin, *step);
    }
}

// With the indicator on, the target is a DPI level colour of the edited profile: a level outside
// 0..5 falls back to the active level, or to 0 when that is out of range too. For example, -1 with
// active level 2 edits level 2. With it off, a level that is not a profile index means the edited
// profile's own colour.
bool DpiPage::PickColour(int level) {
    ProfileTable& profiles = context_.store.Profiles();
    ProfileRecord& edited = profiles.Edited();
    ColourLevels* target = nullptr;
    if (context_.store.Settings().dpiIndicator != 0) {
        if (level < 0 || level >= DpiLevelCount) {
            level = edited.activeDpiLevel < DpiLevelCount ? edited.activeDpiLevel : 0;
        }
        target = &edited.dpiLevels[static_cast<std::size_t>(level)].colour;
    } else {
        // The first five swatches stand for the five profiles' own colours.
        if (!ProfileTable::IsProfileIndex(level)) {
            level = profiles.EditedProfile();
        }
        target = &profiles.Profile(level).profileColor;
    }
    // A cancelled picker stores nothing and returns false.
    const std::optional<ColourBgr> chosen = context_.dialogs.ChooseColour(ScreenColour(*target));
    if (!chosen) {
        return false;
    }
    *target = ColourLevelsOfScreenColour(*chosen);
    // Runs only after a colour was stored.
    RefreshColours();
    context_.skins.ClearAllHover();
    return true;
}

} // namespace wgmouse
