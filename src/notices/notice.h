#pragma once

#include <QString>

namespace wgmouse {

// The kinds of desktop notification the program gives; each can be turned off.
enum class NoticeKind { BatteryLow, FullyCharged, DpiChanged, ProfileSwitched, WriteFailed };

enum class NoticeUrgency { Normal, Critical };

// What a notification is to say, before it is put into words.
struct Notice {
    NoticeKind kind = NoticeKind::BatteryLow;
    NoticeUrgency urgency = NoticeUrgency::Normal;
    // Battery notices: the level, and the picture of it in the skins folder.
    int batteryPercent = 0;
    QString batteryPicture;
    // DPI notices: the level counted from 0, and its DPI.
    int dpiLevel = 0;
    int dpi = 0;
    // Profile switches: the profile counted from 0, and what chose it.
    int profile = 0;
    QString ruleName;
};

} // namespace wgmouse
