#pragma once

// The low-level keyboard hook: while it is installed and the application is
// active, every key press, release and auto-repeat of the keyboard reaches one
// procedure as a virtual key and flag bits before any window sees it. The
// window that is active grabs the keyboard meanwhile, so keys the desktop would
// otherwise take for itself (Alt+Tab, the Super keys) arrive here as keys.

#include "platform/keyboard/evdev_keys.h"

#include <cstdint>
#include <functional>
#include <memory>

class QKeyEvent;

namespace wgmouse {

// Gets each key event; true swallows it, so that no widget receives it.
using KeyboardHookProcedure = std::function<bool(std::uint32_t virtualKey, std::uint32_t flags)>;

class LowLevelKeyboardHook {
public:
    LowLevelKeyboardHook();
    ~LowLevelKeyboardHook();
    LowLevelKeyboardHook(const LowLevelKeyboardHook&) = delete;
    LowLevelKeyboardHook& operator=(const LowLevelKeyboardHook&) = delete;

    // Replaces a procedure that is installed.
    void Install(KeyboardHookProcedure procedure);
    void Remove();
    bool Installed() const;

    // What the hook does with one toolkit key event: true when it was handed
    // to the procedure and swallowed. Events without a native key code (as on
    // the offscreen platform) pass untouched.
    bool FilterKeyEvent(const QKeyEvent& event);

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
};

} // namespace wgmouse
