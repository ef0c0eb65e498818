#pragma once

#include "device/device_link.h"
#include "notices/notice_policy.h"
#include "platform/notifications/desktop_notification.h"
#include "profiles/profile_store.h"
#include "window_parts/language_table.h"

#include <QString>
#include <functional>
#include <vector>

namespace wgmouse {

// The battery reading of the device link as the notice policy takes it.
// `wasCharging` is whether the reading before was one of charging: the link
// ends a charge with the full level when the mouse says it is charged, and
// with an unknown level when the charging reports just stop.
NoticeBattery NoticeBatteryOf(const BatteryReading& reading, bool wasCharging);

// Gives the desktop notifications of the mouse's reports: follows the device
// link's events, lets the policy choose, and hands what it chose, put into
// words, to the notifier.
class DesktopNotices final {
public:
    struct Parts {
        DeviceLink& link;
        ProfileStore& store;
        const CurrentLanguageTable& language;
        QString skinsFolder;
        DesktopNotifier& notifier;
        // Whether the configuration window is on screen: it shows a failed
        // write itself.
        std::function<bool()> windowShown;
    };

    // Follows the link's events from now on, until destroyed.
    explicit DesktopNotices(Parts parts);
    ~DesktopNotices();
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    // A rule for the application in front chose `profile`.
    void ProfileSwitchedByRule(int profile, const QString& ruleName);

private:
    void BatteryChanged(const BatteryReading& reading);
    void DpiLevelReported(int level);
    void WriteFailed(const ProfileWriteOutcome& outcome);
    void Give(const std::optional<Notice>& notice);

    Parts parts_;
    NoticePolicy policy_;
    bool charging_ = false;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace wgmouse
