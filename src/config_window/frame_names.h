#pragma once

// The names of the frame skin's controls the configuration window reacts to,
// in the three tables its click handler tests in this order.

#include <QStringList>
#include <optional>

namespace wgmouse {

// "Button Page", "DPI Page": the page tabs, by page index.
const QStringList& PageTabNames();

// "Profile1" … "Profile5": the profile selectors, by profile index.
const QStringList& ProfileSelectorNames();

// The frame's commands.
enum class FrameCommand {
    Minimise,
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

// Each frame command with the control that runs it: the one place that pairs
// them.
struct FrameCommandControl {
    FrameCommand command;
    const char* control;
};
inline constexpr FrameCommandControl FrameCommandControls[] = {
    {FrameCommand::Minimise, "BUTTON_MIN"},
    {FrameCommand::Exit, "BUTTON_EXIT"},
    {FrameCommand::Ok, "BUTTON_OK"},
    {FrameCommand::Apply, "BUTTON_APPLY"},
    {FrameCommand::Cancel, "BUTTON_CANCEL"},
    {FrameCommand::Web, "WWW"},
    {FrameCommand::Help, "Help"},
    {FrameCommand::Create, "Create"},
    {FrameCommand::Load, "Load"},
    {FrameCommand::Save, "Save"},
    {FrameCommand::Edit, "Edit"},
    {FrameCommand::Reset, "Reset"},
    {FrameCommand::ResetAll, "Reset All"},
    {FrameCommand::Language, "Language"},
    {FrameCommand::PagePosition, "Page position"},
    {FrameCommand::Battery, "Battery"},
    {FrameCommand::BatteryImage, "BatteryImage"},
};

// The command of the control with that name (letter case counts), or none.
std::optional<FrameCommand> FrameCommandOf(const QString& controlName);

// "Profile 1 name" … "Profile 5 name": the badges beside the selectors.
const QStringList& ProfileBadgeNames();

} // namespace wgmouse
