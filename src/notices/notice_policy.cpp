/*
 * Decides for each report whether a notice is due, from the settings and the state kept between
 * calls: connection, charging, our own write, the last battery level and two armed flags. A change
 * of connection clears the level history, so no fall is counted across it.
 */
#include "notices/notice_policy.h"

namespace wgmouse {

void NoticePolicy::ConnectionChanged(MousePresence presence) {
    // The link tells the connection at every look; only a change counts.
    const bool connected = presence == MousePresence::Connected;
    if (connected == connected_) {
        return;
    }
    connected_ = connected;
    // A level read before the connection says nothing of a fall since.
    previousPercent_.reset();
    charging_ = false;
}

bool NoticePolicy::FellBelow(int previous, int percent, int threshold, bool& armed) {
    // With threshold 20 and margin 5: 21 then 19 while armed gives true and disarms. Then 19, 21,
    // 19 gives nothing more until a reading of 25 or above re-arms.
    if (percent >= threshold + ReArmMargin) {
        armed = true;
        return false;
    }
    // A level that was already below the threshold, such as 19 then 18, is not a fall.
    if (!armed || previous < threshold || percent >= threshold) {
        return false;
    }
    armed = false;
    return true;
}

std::optional<Notice> NoticePolicy::BatteryReported(const NoticeBattery& reading) {
    if (!connected_) {
        return std::nullopt;
    }
    if (reading.charging) {
        charging_ = true;
        lowArmed_ = true;
        criticalArmed_ = true;
        return std::nullopt;
    }
    if (charging_) {
        // Off the charger: the next fall counts from the level it left with.
        charging_ = false;
        // This may be nothing when the level is unknown off the charger; the next known reading
        // then only starts the history.
        previousPercent_ = reading.percent;
        if (reading.chargedSignal && settings_.fullyCharged) {
            Notice notice;
            notice.kind = NoticeKind::FullyCharged;
            notice.batteryPercent = 100;
            notice.batteryPicture = reading.picture;
            return notice;
        }
        return std::nullopt;
    }
    if (!reading.percent) {
        return std::nullopt;
    }
    const int percent = *reading.percent;
    const std::optional<int> previous = previousPercent_;
    previousPercent_ = percent;
    if (!previous) {
        return std::nullopt;
    }
    // Both checks run, so each updates its own flag even when the other fires. A drop from 21 to 3
    // with threshold 20 fires both and gives one critical notice.
    const bool fellBelowLow = FellBelow(*previous, percent, settings_.batteryLowPercent, lowArmed_);
    const bool fellBelowCritical = FellBelow(*previous, percent, CriticalPercent, criticalArmed_);
    if (fellBelowCritical) {
        // Below the critical level the ordinary warning has nothing to add.
        lowArmed_ = false;
    }
    // With warnings off the flags still move, so turning them on later does not warn about an old
    // fall.
    if (!(fellBelowLow || fellBelowCritical) || !settings_.batteryLow) {
        return std::nullopt;
    }
    Notice notice;
    notice.kind = NoticeKind::BatteryLow;
    notice.urgency = percent < CriticalPercent ? NoticeUrgency::Critical : NoticeUrgency::Normal;
    notice.batteryPercent = percent;
    notice.batteryPicture = reading.picture;
    return notice;
}

std::optional<Notice> NoticePolicy::DpiLevelReported(int level, int dpi) {
    if (!connected_ || ownWriteRunning_ || !settings_.dpiChanged) {
        return std::nullopt;
    }
    Notice notice;
    notice.kind = NoticeKind::DpiChanged;
    notice.dpiLevel = level;
    notice.dpi = dpi;
    return notice;
}

std::optional<Notice> NoticePolicy::ProfileSwitchedByRule(int profile, const QString& ruleName) {
    if (!settings_.profileSwitched) {
        return std::nullopt;
    }
    Notice notice;
    notice.kind = NoticeKind::ProfileSwitched;
    notice.profile = profile;
    notice.ruleName = ruleName;
    return notice;
}

std::optional<Notice> NoticePolicy::WriteFailed(WriteStop stop, WindowSight sight) const {
    if (stop == WriteStop::MouseGone || sight == WindowSight::Open || !settings_.writeFailed) {
        return std::nullopt;
    }
    Notice notice;
    notice.kind = NoticeKind::WriteFailed;
    return notice;
}

} // namespace wgmouse
