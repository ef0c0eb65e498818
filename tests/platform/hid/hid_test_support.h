#pragma once

// Helpers for tests of the HID layer and of everything built on it.

#include "platform/timer/clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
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

// The same on `clock`: when the events at hand do not bring `done` about, the
// clock moves on to its next alarm, so on a manual clock a wait that ends by a
// time-out costs no real time.
inline bool ProcessEventsUntil(Clock& clock, const std::function<bool()>& done,
                               int limitMilliseconds = 10000) {
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(limitMilliseconds);
    clock.RunEventsWhile([&] { return !done() && limit.isActive(); });
    return done();
}

// A report filter that lets every report pass.
inline std::function<bool(std::span<const std::uint8_t>)> EveryReport() {
    return [](std::span<const std::uint8_t>) { return true; };
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

} // namespace wgmouse::testing
