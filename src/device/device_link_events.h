#pragma once

#include "device/profile_write_outcome.h"

#include <QObject>
#include <QString>

namespace wgmouse {

enum class ConnectionState { Unplugged, Connected };

// The battery as the link reads it from the mouse's reports: the smoothed
// level (between the empty and full report values, -1 unknown), whether the
// mouse is charging, and the step 0..7 of the level the pictures show (0
// unknown, 1 empty … 7 full; while charging, the frame of the animation).
struct BatteryReading {
    int level = -1;
    int emptyValue = 0;
    int fullValue = 0;
    int imageIndex = 0;
    bool charging = false;

    friend bool operator==(const BatteryReading&, const BatteryReading&) = default;
};

// What the device link reports upward: to the part that decides what the
// reports mean for the stored profiles, to the window and the tray, to the
// console of the tools. The link only announces; what to show, open, save or
// lock is the listener's choice. Each signal is emitted on the main thread,
// from the event that caused it.
class DeviceLinkEvents final : public QObject {
    Q_OBJECT

signals:
    // After each look at the connection: arrival, removal, the end of an
    // arrival's write.
    void ConnectionChanged(wgmouse::ConnectionState state);
    // A mouse that arrived has been taken up (and sent a profile where the
    // link's owner asked for one) and is still there.
    void MouseArrived();
    // The mouse in use left.
    void MouseRemoved();
    // Every battery report as the mouse sent it (0 charging, 255 charged,
    // else a measurement), before it is read.
    void BatteryReported(int value);
    void BatteryChanged(const wgmouse::BatteryReading& reading);
    // The mouse reports its active DPI level (0..5), outside a write.
    void DpiLevelReported(int level);
    // A profile write begins.
    void WriteStarted();
    // Every command of the write was acknowledged.
    void WriteFinished(const wgmouse::ProfileWriteOutcome& outcome);
    // The write stopped at a command that did not go through.
    void WriteFailed(const wgmouse::ProfileWriteOutcome& outcome);
};

} // namespace wgmouse
