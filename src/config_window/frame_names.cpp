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

const QStringList& FrameCommandNames() {
    static const QStringList names{QStringLiteral("BUTTON_MIN"),    QStringLiteral("BUTTON_EXIT"),
                                   QStringLiteral("BUTTON_OK"),     QStringLiteral("BUTTON_APPLY"),
                                   QStringLiteral("BUTTON_CANCEL"), QStringLiteral("WWW"),
                                   QStringLiteral("Help"),          QStringLiteral("Create"),
                                   QStringLiteral("Load"),          QStringLiteral("Save"),
                                   QStringLiteral("Edit"),          QStringLiteral("Reset"),
                                   QStringLiteral("Reset All"),     QStringLiteral("Language"),
                                   QStringLiteral("Page position"), QStringLiteral("Battery"),
                                   QStringLiteral("BatteryImage")};
    return names;
}

const QStringList& ProfileBadgeNames() {
    static const QStringList names{
        QStringLiteral("Profile 1 name"), QStringLiteral("Profile 2 name"),
        QStringLiteral("Profile 3 name"), QStringLiteral("Profile 4 name"),
        QStringLiteral("Profile 5 name")};
    return names;
}

} // namespace wgmouse
