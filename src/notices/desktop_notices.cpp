/*
 * Connects the device link's events to a NoticePolicy and shows whatever notice it chooses as a
 * desktop notification. Each handler turns the link's values into the policy's plain ones: a
 * connection state becomes a MousePresence, and a DPI level becomes its DPI in the active profile.
 * Any notice the policy returns goes through Give to NotificationOf and the notifier. The policy
 * reads the store's notification settings, and the object stops following the link when destroyed.
 */
#include "notices/desktop_notices.h"

#include "device/battery_percent.h"
#include "notices/notice_words.h"
#include "window_parts/battery_pictures.h"

#include <algorithm>

namespace wgmouse {

NoticeBattery NoticeBatteryOf(const BatteryReading& reading, bool wasCharging) {
    NoticeBattery battery;
    battery.charging = reading.charging;
    battery.picture = BatteryPictureFile(reading.imageIndex);
    battery.percent = BatteryPercent(reading);
    // True only for the report that ends a charge with a known level equal to the full value; a
    // charge that ends with an unknown level gives no signal.
    battery.chargedSignal = wasCharging && !reading.charging && reading.level >= 0 &&
                            reading.level == reading.fullValue;
    return battery;
}

DesktopNotices::DesktopNotices(Parts parts)
    : parts_(std::move(parts)), policy_(parts_.store.Settings().notifications) {
    const DeviceLinkEvents* events = &parts_.link.Events();
    connections_ = {
        QObject::connect(events, &DeviceLinkEvents::ConnectionChanged,
                         [this](ConnectionState state) {
                             policy_.ConnectionChanged(state == ConnectionState::Connected
                                                           ? MousePresence::Connected
                                                           : MousePresence::Unplugged);
                         }),
        QObject::connect(events, &DeviceLinkEvents::BatteryChanged,
                         [this](const BatteryReading& reading) { BatteryChanged(reading); }),
        QObject::connect(events, &DeviceLinkEvents::DpiLevelReported,
                         [this](int level) { DpiLevelReported(level); }),
        QObject::connect(events, &DeviceLinkEvents::WriteStarted,
                         [this] { policy_.OwnWriteStarted(); }),
        QObject::connect(events, &DeviceLinkEvents::WriteFinished,
                         [this] { policy_.OwnWriteEnded(); }),
        QObject::connect(events, &DeviceLinkEvents::WriteFailed,
                         [this](const ProfileWriteOutcome& outcome) { WriteFailed(outcome); }),
    };
}

DesktopNotices::~DesktopNotices() {
    // The handlers capture this, so they are cut off before the object goes.
    for (const QMetaObject::Connection& connection : connections_) {
        QObject::disconnect(connection);
    }
}

void DesktopNotices::ProfileSwitchedByRule(int profile, const QString& ruleName) {
    Give(policy_.ProfileSwitchedByRule(profile, ruleName));
}

void DesktopNotices::BatteryChanged(const BatteryReading& reading) {
    // The previous reading's charging state is used before this one's is stored; in the other
    // order chargedSignal could never be set.
    const NoticeBattery battery = NoticeBatteryOf(reading, charging_);
    charging_ = reading.charging;
    Give(policy_.BatteryReported(battery));
}

// The link reports levels 0..5 only, and none during a write.
void DesktopNotices::DpiLevelReported(int level) {
    const ProfileRecord& active = parts_.store.Profiles().Active();
    // A stored DPI index outside 0..DpiLevelCount-1 is moved to the nearest end, so DpiValues is
    // never read out of range.
    const int index = std::clamp<int>(active.dpiLevels[static_cast<std::size_t>(level)].dpiIndex, 0,
                                      DpiLevelCount - 1);
    Give(policy_.DpiLevelReported(level, DpiValues[static_cast<std::size_t>(index)]));
}

void DesktopNotices::WriteFailed(const ProfileWriteOutcome& outcome) {
    // A failed write ends our own write too, so later DPI reports count as the user's again.
    policy_.OwnWriteEnded();
    // Terminating counts as the mouse gone, which gives no notice.
    const bool mouseGone = outcome.failure == SendFailure::NoDevice ||
                           outcome.failure == SendFailure::DeviceLost ||
                           outcome.failure == SendFailure::Terminating;
    Give(policy_.WriteFailed(mouseGone ? WriteStop::MouseGone : WriteStop::MouseRefused,
                             parts_.windowShown() ? WindowSight::Open : WindowSight::Closed));
}

void DesktopNotices::Give(const std::optional<Notice>& notice) {
    if (notice) {
        parts_.notifier.Show(NotificationOf(*notice, parts_.language.Table(), parts_.skinsFolder));
    }
}

} // namespace wgmouse
