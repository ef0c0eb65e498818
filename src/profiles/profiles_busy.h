#pragma once

namespace wgmouse {

// Set while profiles are defaulted, loaded, saved or written to the mouse; the
// DPI-level reports of the mouse are ignored meanwhile. Each operation holds a
// Guard, which remembers the value it found and puts it back when the operation
// ends, so nested operations keep the flag set until the outermost one is done.
class ProfilesBusy {
public:
    class [[nodiscard]] Guard {
    public:
        explicit Guard(ProfilesBusy& flag) : flag_(flag), previous_(flag.busy_) {
            flag_.busy_ = true;
        }
        ~Guard() { flag_.busy_ = previous_; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ProfilesBusy& flag_;
        bool previous_;
    };

    bool IsSet() const { return busy_; }
    Guard Hold() { return Guard(*this); }

private:
    bool busy_ = false;
};

} // namespace wgmouse
