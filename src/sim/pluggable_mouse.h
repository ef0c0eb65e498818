#pragma once

#include "sim/motion_source.h"

#include <QString>

namespace wgmouse {

// A served mouse whose receiver can be plugged in and taken away, whatever
// carries it (an emulated HID root, uhid, a USB gadget).
class PluggableMouse {
public:
    virtual ~PluggableMouse() = default;
    // False, with `error` set, when the receiver cannot be made to appear.
    virtual bool Plug(QString& error) = 0;
    virtual void Unplug() = 0;
    virtual bool IsPlugged() const = 0;
    // Motion reports per second on the receiver's node, on a thread of their
    // own; 0 stops.
    virtual void SetMotionRate(int reportsPerSecond) = 0;
    virtual const MotionSource& Motion() const = 0;
};

} // namespace wgmouse
