#pragma once

// How `wgmousectl watch` prints what the mouse tells: a line of text per
// event, or one JSON object per line. Fed with plain values, whether they
// come from a device link of the tool's own or from the running program.

#include "command_registry.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace wgmouse::ctl {

// The battery as the program derives it from the reports.
struct BatteryFacts {
    std::optional<int> level; // the smoothed report value; nothing while unknown
    int emptyValue = 0;
    int fullValue = 0;
    int pictureIndex = 0; // 0 unknown, 1 empty … 7 full, or the charging frame
    QString pictureFile;
    int lowMarkPercent = 0;
    bool charging = false;
    std::optional<int> percent;
};

class WatchPrinter {
public:
    virtual ~WatchPrinter() = default;

    // First: what is watched (for people: "/sys/class/hidraw") and the IDs
    // looked for.
    virtual void Watching(const QString& sourceDescription, std::uint16_t vendorId,
                          std::uint16_t productId) = 0;
    virtual void MouseConnected(const QString& nodePath) = 0;
    virtual void MouseRemoved() = 0;
    // The raw value of a battery report.
    virtual void BatteryReported(int value) = 0;
    virtual void BatteryChanged(const BatteryFacts& battery) = 0;
    virtual void DpiLevelReported(int level) = 0;
};

std::unique_ptr<WatchPrinter> MakeWatchPrinter(OutputFormat format, QTextStream& out);

} // namespace wgmouse::ctl
