#pragma once

// Helpers for tests of the HID layer and of everything built on it.

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace wgmouse::testing {

// Runs the event loop, sleeping between events, until `done` holds. The limit
// only keeps a broken test from hanging; no test relies on it for timing.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int limitMilliseconds = 10000) {
    // The timer only makes sure the sleeping loop wakes up at the limit.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(limitMilliseconds);
    while (!done()) {
        if (!limit.isActive()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

} // namespace wgmouse::testing
