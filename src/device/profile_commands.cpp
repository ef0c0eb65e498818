/*
 * Turns a stored ProfileRecord into the six-byte commands the mouse takes, without changing the
 * record. ProfileCommands strings the pieces together: one DpiLevelCommand per level, then the
 * LightingCommand, then each button's commands from ButtonCommands, and finally the active level
 * again. ButtonCommands builds a function stream through FunctionStream and cuts it into chunks.
 * Stored indices go through the protocol tables, and an index past a table becomes 0.
 */
#include "device/profile_commands.h"

#include <algorithm>

namespace wgmouse {
namespace {

namespace Protocol = MouseProtocol;

constexpr int SteadyLightWhileBreathing = 3;

} // namespace

// Both the level and the button lookups go through at(), so a level outside the stored list throws
// std::out_of_range. A dpiIndex of 6 or more sends resolution code 0.
DeviceCommand DpiLevelCommand(const ProfileRecord& profile, int level, int dpiIndicator) {
    const DpiLevel& dpi = profile.dpiLevels.at(static_cast<std::size_t>(level));
    const ColourLevels& colour = dpiIndicator >= 1 ? dpi.colour : profile.profileColor;
    return {Protocol::Command::DpiLevel,
            static_cast<std::uint8_t>(level),
            colour.red,
            colour.green,
            colour.blue,
            Protocol::TableEntry(Protocol::DeviceDpiCode, dpi.dpiIndex)};
}

DeviceCommand LightingCommand(const ProfileRecord& profile) {
    // Breathing needs both a mode and a speed. With either at 0, the stored lightLevel is used and
    // the breathing byte is table entry 0. While breathing, the light index is fixed at 3 and
    // breathSpeed picks the breathing byte, so a breathSpeed of 7 sends 0 there.
    const bool breathing = profile.breathMode != 0 && profile.breathSpeed != 0;
    const std::size_t lightIndex = breathing ? SteadyLightWhileBreathing : profile.lightLevel;
    const std::size_t breathIndex = breathing ? profile.breathSpeed : 0;
    const std::uint8_t wakeup = profile.motionWakeup != 0 ? Protocol::MotionWakeupBit : 0;
    return {
        Protocol::Command::Lighting,
        profile.reportRate,
        static_cast<std::uint8_t>(wakeup | Protocol::TableEntry(Protocol::LightCode, lightIndex)),
        Protocol::TableEntry(Protocol::BreathCode, breathIndex),
        0,
        0};
}

std::vector<std::uint8_t> FunctionStream(const ProfileRecord& profile, int button) {
    // A copy: the stored slot index and check byte stay as they are.
    FunctionTemplate function = profile.buttons.at(static_cast<std::size_t>(button)).functionPart;
    // A record never holds more than 40 steps; a damaged one is read no
    // further than its own step list.
    function.stepCount = std::min<std::uint8_t>(function.stepCount, Protocol::MaximumStreamSteps);
    function.slotIndex = static_cast<std::uint8_t>(button);
    // The check byte is recomputed from the clamped count: 5 steps give 5 ^ 0x5A = 0x5F.
    function.stepCheck = static_cast<std::uint8_t>(function.stepCount ^ Protocol::StreamCheckMask);
    std::vector<std::uint8_t> stream;
    stream.reserve(std::size_t{Protocol::StreamHeaderSize} + function.stepCount);
    stream.push_back(function.slotIndex);
    stream.push_back(function.stepCount);
    stream.push_back(function.stepCheck);
    stream.insert(stream.end(), function.pressBits.begin(), function.pressBits.end());
    stream.insert(stream.end(), function.stepCodes.begin(),
                  function.stepCodes.begin() + function.stepCount);
    return stream;
}

std::vector<DeviceCommand> ButtonCommands(const ProfileRecord& profile, int button) {
    const FunctionTemplate& function =
        profile.buttons.at(static_cast<std::size_t>(button)).functionPart;
    const auto number = static_cast<std::uint8_t>(button);
    // A single code takes precedence over any steps; only with no single code and no steps does
    // the button get the 0x53 with all-zero arguments.
    if (function.singleCode != 0) {
        return {{Protocol::Command::ButtonCode, number, Protocol::SingleCodeMarker,
                 Protocol::SingleCodeCheck, Protocol::ToDeviceKeyCode(function.singleCode), 0}};
    }
    if (function.stepCount == 0) {
        return {{Protocol::Command::ButtonCode, number, 0, 0, 0, 0}};
    }
    const std::vector<std::uint8_t> stream = FunctionStream(profile, button);
    std::vector<DeviceCommand> commands;
    // Worked case: 5 steps make a 13-byte stream, sent as chunks at offsets 0, 4, 8 and 12, with
    // the last one padded with three zeros, and then the commit, for five commands in all.
    for (std::size_t offset = 0; offset < stream.size(); offset += Protocol::StreamChunkSize) {
        DeviceCommand chunk{Protocol::Command::StreamChunk, static_cast<std::uint8_t>(offset)};
        for (std::size_t index = 0; index < Protocol::StreamChunkSize; ++index) {
            const std::size_t position = offset + index;
            const std::uint8_t byte = position < stream.size() ? stream[position] : 0;
            // The steps travel as the mouse's own key numbers; the header as it is.
            chunk[2 + index] =
                offset >= Protocol::StreamHeaderSize ? Protocol::ToDeviceKeyCode(byte) : byte;
        }
        commands.push_back(chunk);
    }
    commands.push_back({Protocol::Command::StreamCommit, Protocol::StreamCommitMarker, 0, 0, 0, 0});
    return commands;
}

std::vector<DeviceCommand> ProfileCommands(const ProfileRecord& profile, int dpiIndicator) {
    std::vector<DeviceCommand> commands;
    for (int level = 0; level < DpiLevelCount; ++level) {
        commands.push_back(DpiLevelCommand(profile, level, dpiIndicator));
    }
    commands.push_back(LightingCommand(profile));
    for (int button = 0; button < ButtonCount; ++button) {
        const std::vector<DeviceCommand> buttonCommands = ButtonCommands(profile, button);
        commands.insert(commands.end(), buttonCommands.begin(), buttonCommands.end());
    }
    // A damaged profile may name a level beyond the six; the first is sent then.
    const int active = profile.activeDpiLevel < DpiLevelCount ? profile.activeDpiLevel : 0;
    // With every button a single code or empty, the write holds DpiLevelCount + 1 + ButtonCount +
    // 1 commands.
    commands.push_back(DpiLevelCommand(profile, active, dpiIndicator));
    return commands;
}

} // namespace wgmouse
