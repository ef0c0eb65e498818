#pragma once

#include "device/profile_write_outcome.h"

#include <QObject>
#include <QString>

namespace wgmouse {

enum class ConnectionState { Unplugged, Connected };

// What the battery display shows: the level bar (value between the empty and
// full report values, low mark in percent, -1 = unknown shown as "?") and one
// of the eight battery pictures of the skins folder.
struct BatteryDisplay {
    int lowMarkPercent = 0;
    int level = -1;
    int emptyValue = 0;
    int fullValue = 0;
    int imageIndex = 0;
    QString pictureFile;

    friend bool operator==(const BatteryDisplay&, const BatteryDisplay&) = default;
};

// What the device link tells whoever shows it: the window and the tray of the
// program, the console of the tools. The link only announces; what to show,
// open or lock is the listener's choice. Each signal is emitted on the main
// thread, from the event that caused it.
class DeviceLinkEvents final : public QObject {
    Q_OBJECT

signals:
    // After each look at the connection: arrival, removal, the end of an
    // arrival's write.
    void ConnectionChanged(wgmouse::ConnectionState state);
    // A mouse that arrived has been sent the edited profile and is still
    // there: its configuration can be opened.
    void MouseArrived();
    // The mouse in use left.
    void MouseRemoved();
    void BatteryChanged(const wgmouse::BatteryDisplay& display);
    // The mouse switched the active DPI level of the profile being edited.
    void EditedDpiLevelChanged();
    // A whole profile write begins: until it finishes or fails nothing may
    // change the profiles.
    void WriteStarted();
    // Every command of the write was acknowledged.
    void WriteFinished(const wgmouse::ProfileWriteOutcome& outcome);
    // The write stopped at a command that did not go through.
    void WriteFailed(const wgmouse::ProfileWriteOutcome& outcome);
};

} // namespace wgmouse
