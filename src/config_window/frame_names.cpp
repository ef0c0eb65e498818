/*
 * Supplies the control-name tables that the frame's click handler searches. Each list is built
 * once, on its first call, as a static local. FrameCommandOf scans FrameCommandControls in order
 * and returns the first row whose name matches exactly.
 */
#include "config_window/frame_names.h"

namespace wgmouse {

const QStringList& PageTabNames() {
    static const QStringList names{QStringLiteral("Button Page"), QStringLiteral("DPI Page")};
    return names;
}

const QStringList& ProfileSelectorNames() {
    static const QStringList names{QStringLiteral("Profile1"), QStringLiteral("Profile2"),
                                   QStringLiteral("Profile3"), QStringLiteral("Profile4"),
                                   QStringLiteral("Profile5")};
    return names;
}

// Linear, case-sensitive search; e.g. "Reset All" gives ResetAll, but "reset all" gives none.
std::optional<FrameCommand> FrameCommandOf(const QString& controlName) {
    for (const FrameCommandControl& row : FrameCommandControls) {
        if (controlName == QLatin1String(row.control)) {
            return row.command;
        }
    }
    return std::nullopt;
}

const QStringList& ProfileBadgeNames() {
    static const QStringList names{
        QStringLiteral("Profile 1 name"), QStringLiteral("Profile 2 name"),
        QStringLiteral("Profile 3 name"), QStringLiteral("Profile 4 name"),
        QStringLiteral("Profile 5 name")};
    return names;
}

} // namespace wgmouse
