#include "notices/desktop_notices.h"

#include "notices/notice_words.h"

#include <algorithm>

namespace wgmouse {

BatteryReading ReadingOf(const BatteryDisplay& display, bool charging, bool wasCharging) {
    BatteryReading reading;
    reading.charging = charging;
    reading.picture = display.pictureFile;
    if (display.level >= 0) {
        const int span = display.fullValue - display.emptyValue;
        reading.percent =
            span > 0 ? std::clamp((display.level - display.emptyValue) * 100 / span, 0, 100)
                     : (display.level >= display.fullValue ? 100 : 0);
    }
    reading.chargedSignal =
        wasCharging && !charging && display.level >= 0 && display.level == display.fullValue;
    return reading;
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
                         [this](const BatteryDisplay& display) { BatteryChanged(display); }),
        QObject::connect(events, &DeviceLinkEvents::EditedDpiLevelChanged,
                         [this] { DpiLevelChanged(); }),
        QObject::connect(events, &DeviceLinkEvents::WriteStarted,
                         [this] { policy_.OwnWriteStarted(); }),
        QObject::connect(events, &DeviceLinkEvents::WriteFinished,
                         [this] { policy_.OwnWriteEnded(); }),
        QObject::connect(events, &DeviceLinkEvents::WriteFailed,
                         [this](const ProfileWriteOutcome& outcome) { WriteFailed(outcome); }),
    };
}

DesktopNotices::~DesktopNotices() {
    for (const QMetaObject::Connection& connection : connections_) {
        QObject::disconnect(connection);
    }
}

void DesktopNotices::ProfileSwitchedByRule(int profile, const QString& ruleName) {
    Give(policy_.ProfileSwitchedByRule(profile, ruleName));
}

void DesktopNotices::BatteryChanged(const BatteryDisplay& display) {
    const bool charging = parts_.link.Battery().Charging();
    const BatteryReading reading = ReadingOf(display, charging, charging_);
    charging_ = charging;
    Give(policy_.BatteryReported(reading));
}

void DesktopNotices::DpiLevelChanged() {
    const ProfileRecord& active = parts_.store.Profiles().Active();
    const int level = std::clamp<int>(active.activeDpiLevel, 0, DpiLevelCount - 1);
    const int index = std::clamp<int>(active.dpiLevels[static_cast<std::size_t>(level)].dpiIndex, 0,
                                      DpiLevelCount - 1);
    Give(policy_.DpiLevelReported(level, DpiValues[static_cast<std::size_t>(index)]));
}

void DesktopNotices::WriteFailed(const ProfileWriteOutcome& outcome) {
    policy_.OwnWriteEnded();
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
