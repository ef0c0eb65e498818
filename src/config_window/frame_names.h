#pragma once

// The names of the frame skin's controls the configuration window reacts to,
// in the three tables its click handler tests in this order.

#include <QStringList>

namespace wgmouse {

// "Button Page", "DPI Page": the page tabs, by page index.
const QStringList& PageTabNames();

// "Profile1" … "Profile5": the profile selectors, by profile index.
const QStringList& ProfileSelectorNames();

// The frame's commands, by their index in FrameCommandNames().
enum class FrameCommand {
    Minimise = 0,
    Exit,
    Ok,
    Apply,
    Cancel,
    Web,
    Help,
    Create,
    Load,
    Save,
    Edit,
    Reset,
    ResetAll,
    Language,
    PagePosition,
    Battery,
    BatteryImage,
};
inline constexpr int FrameCommandCount = 17;

const QStringList& FrameCommandNames();

// "Profile 1 name" … "Profile 5 name": the badges beside the selectors.
const QStringList& ProfileBadgeNames();

} // namespace wgmouse
