#pragma once

#include "notices/notice.h"
#include "profiles/app_settings.h"

#include <optional>

namespace wgmouse {

enum class MousePresence { Unplugged, Connected };
enum class WindowSight { Closed, Open };
// Why a profile write stopped: the mouse left (or the program ends), which
// the user already knows, or the mouse did not take a command.
enum class WriteStop { MouseGone, MouseRefused };

// One battery report as the device layer understood it.
struct NoticeBattery {
    // Nothing while the level is unknown (just connected, off the charger).
    std::optional<int> percent;
    bool charging = false;
    // The mouse said its charge is complete, which ends the charging.
    bool chargedSignal = false;
    // The picture of the level, in the skins folder.
    QString picture;
};

// Decides which of the mouse's reports deserve a desktop notification: few,
// and only for what the user did not just do. Fed with plain values, so any
// layer that hears the mouse can drive it; each call answers at once with the
// notice to give, if any. The switches and the threshold are read at every
// report, so a change of the settings acts at once.
//
// Battery low: once when the level falls below the threshold during a
// connection (critical below CriticalPercent, which warns once more); never
// for an unknown level, for the first reading after a connect or a charge,
// while charging or with the receiver unplugged. Re-armed by charging or by a
// rise of ReArmMargin points above the threshold, so a level wavering around
// it warns once.
class NoticePolicy {
public:
    static constexpr int CriticalPercent = 5;
    static constexpr int ReArmMargin = 5;

    explicit NoticePolicy(const NotificationSettings& settings) : settings_(settings) {}

    void ConnectionChanged(MousePresence presence);
    std::optional<Notice> BatteryReported(const NoticeBattery& reading);
    // The mouse reported another DPI level; while our own write runs the
    // level is ours, not the user's.
    std::optional<Notice> DpiLevelReported(int level, int dpi);
    void OwnWriteStarted() { ownWriteRunning_ = true; }
    void OwnWriteEnded() { ownWriteRunning_ = false; }
    // A rule chose another profile for the application in front.
    std::optional<Notice> ProfileSwitchedByRule(int profile, const QString& ruleName);
    // A profile write failed; the open window already shows it.
    std::optional<Notice> WriteFailed(WriteStop stop, WindowSight sight) const;

private:
    // Whether the level fell below `threshold` between two readings while
    // `armed`; disarms then, and re-arms once the level is well above it.
    static bool FellBelow(int previous, int percent, int threshold, bool& armed);

    const NotificationSettings& settings_;
    bool connected_ = false;
    bool charging_ = false;
    bool ownWriteRunning_ = false;
    // The last known level of this connection since the last charge.
    std::optional<int> previousPercent_;
    bool lowArmed_ = true;
    bool criticalArmed_ = true;
};

} // namespace wgmouse
