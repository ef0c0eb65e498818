#pragma once

// What the device commands of wgmousectl share: the data folder, the HID
// controller of the system (or of WGMOUSE_HID_ROOT), a device link, whose
// events the commands print, and for the commands that write, the profile
// sync the program drives the mouse through.

#include "cli_support.h"
#include "device/device_link.h"
#include "device/hex_text.h"
#include "platform/process/exclusive_file_lock.h"
#include "profile_sync/profile_sync.h"
#include "program_on_bus.h"

#include <functional>
#include <memory>

class QCoreApplication;

namespace wgmouse::ctl {

// Whether the session writes: profiles and desktop settings as the program's
// Apply does, or only listens to the mouse.
enum class SessionKind { ListenOnly, Writing };

class DeviceSession {
public:
    // Opens the data folder as the program does (or only reads it). When the
    // tray program runs and is on the session bus, the session reaches it
    // there (Program()) and takes nothing; otherwise the session takes the
    // receiver for this process, waiting while another wgmousectl has it.
    // Nothing when a settings value is unusable or the receiver cannot be
    // had (the message is printed).
    static std::unique_ptr<DeviceSession> Open(CommandOutput& output, SessionKind kind);
    ~DeviceSession();
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

    ProfileStore& Store() { return *store_; }
    TJvHidDeviceController& HidCtrl() { return *hidCtrl_; }
    DeviceLink& Link() { return *link_; }
    // Only in a writing session of this process.
    ProfileSync& Sync() { return *sync_; }
    // The running program the session asks instead; null when the session
    // opens the receiver itself.
    ProgramOnBus* Program() { return program_.get(); }

    // Runs the event loop until `done` holds, looking at it after each event.
    static void RunEventsUntil(const std::function<bool()>& done);

    // Where the HID devices are read from, for messages.
    static QString HidRootDescription();

private:
    // The program's name as the application object's command line; it lives
    // as long as that object.
    struct ApplicationArguments {
        int count = 1;
        char name[11] = "wgmousectl";
        char* values[2] = {name, nullptr};
    };

    DeviceSession();
    static std::unique_ptr<ProgramOnBus> FindRunningProgram();

    // How long a program that listens may take to come onto the bus.
    static constexpr std::chrono::milliseconds ProgramAppearsWithin{5000};

    // Made first and ended last: everything below works in its event loop.
    ApplicationArguments arguments_;
    std::unique_ptr<QCoreApplication> application_;
    std::unique_ptr<ProgramOnBus> program_;
    // Held while this process opens the receiver itself.
    std::optional<ExclusiveFileLock> receiverClaim_;
    std::unique_ptr<ProfileStore> store_;
    std::unique_ptr<SystemMouseSettings> mouseSettings_;
    std::unique_ptr<TJvHidDeviceController> hidCtrl_;
    std::unique_ptr<DeviceLink> link_;
    std::unique_ptr<ProfileSync> sync_;
};

// The hint printed for a node the user may not open.
QString PermissionHint();

} // namespace wgmouse::ctl
