#include "profiles/factory_profile.h"

#include "macros/function_templates.h"

#include <QString>
#include <cstring>

namespace wgmouse {
namespace {

// Bytes 2140..2179: report rate 1 (125 Hz), DPI level 1 active, key wake-up, low
// battery mark 2, breathing at speed 2 and brightness 2, a placeholder profile
// colour, then the six DPI levels 800 … 4800, each in use with its own colour.
constexpr std::array<std::uint8_t, ProfileLayout::SettingsBlockSize> FactorySettingsBlock = {
    0x01, 0x01, 0x00, 0x02, 0x01, 0x02, 0x02, 0x00, 0x00, 0x09, //
    0x01, 0x09, 0x00, 0x00, 0x00,                               //
    0x01, 0x09, 0x04, 0x00, 0x01,                               //
    0x01, 0x09, 0x09, 0x00, 0x02,                               //
    0x01, 0x00, 0x09, 0x00, 0x03,                               //
    0x01, 0x00, 0x00, 0x09, 0x04,                               //
    0x01, 0x00, 0x09, 0x09, 0x05};

// Bytes 2180..2193: pointer speed 10, no pointer acceleration, double-click time
// 550 ms, 3 wheel lines, no one-page scrolling.
constexpr std::array<std::uint8_t, ProfileLayout::WindowsBlockSize> FactoryWindowsBlock = {
    0x0A, 0x00, 0x00, 0x00, 0x00, 0x26, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00};

constexpr std::array<ColourLevels, 5> FactoryProfileColours = {{
    {9, 9, 0},
    {0, 9, 0},
    {0, 9, 9},
    {9, 0, 9},
    {9, 0, 0},
}};

} // namespace

const std::array<std::string_view, ButtonCount> DefaultButtonItems = {
    "MouseBtnLeft", "MouseBtnRight", "MouseBtnMid", "DpiDec",     "DpiInc",     "KeyDisable",
    "KeyDisable",   "KeyDisable",    "KeyDisable",  "KeyDisable", "MouseBtn4B", "MouseBtn5F"};

ProfileRecord FactoryProfile(int profileIndex) {
    ProfileRecord profile{};
    auto bytes = BytesOf(profile);
    std::memcpy(bytes.data() + ProfileLayout::SettingsBlock, FactorySettingsBlock.data(),
                FactorySettingsBlock.size());
    profile.profileColor = FactoryProfileColours[static_cast<std::size_t>(profileIndex)];
    for (int button = 0; button < ButtonCount; ++button) {
        ActionRecord& record = profile.buttons[static_cast<std::size_t>(button)];
        record.functionPart =
            *FindFunctionTemplate(DefaultButtonItems[static_cast<std::size_t>(button)]);
        record.functionPart.slotIndex = static_cast<std::uint8_t>(button);
    }
    profile.profileName.SetText(QStringLiteral("Default") + QString::number(profileIndex + 1));
    profile.profileName.SetUnit(decltype(profile.profileName)::UnitCount - 1, 0);
    std::memcpy(bytes.data() + ProfileLayout::WindowsBlock, FactoryWindowsBlock.data(),
                FactoryWindowsBlock.size());
    StoreChecksum(profile);
    return profile;
}

} // namespace wgmouse
