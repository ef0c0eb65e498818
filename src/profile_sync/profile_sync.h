#pragma once

#include "device/device_link.h"
#include "platform/settings/system_mouse_settings.h"
#include "platform/timer/ttimer.h"
#include "profiles/profile_store.h"

#include <QObject>

namespace wgmouse {

enum class ProfileActivation { KeepActive, MakeActive };

// Keeps the mouse and the stored profiles in step: what an Apply, an arrival
// and a DPI-level report of the mouse mean for the profiles, their files and
// the desktop's mouse settings. The window, wgmousectl and every other front
// end drive the mouse through one of these; the device link below it only
// sends and reports.
class ProfileSync final : public QObject {
    Q_OBJECT

public:
    // The DPI level the mouse reports is stored at most this often; a burst
    // of reports ends up on disk after the last one.
    static constexpr int DpiSaveIntervalMilliseconds = 1000;

    ProfileSync(DeviceLink& link, ProfileStore& store, SystemMouseSettings& mouseSettings,
                Clock& clock);
    // Stores a DPI level that is still waiting for its save.
    ~ProfileSync() override;
    ProfileSync(const ProfileSync&) = delete;
    ProfileSync& operator=(const ProfileSync&) = delete;

    // Makes the edited profile the active one when asked, applies its desktop
    // mouse settings, saves the profile files and starts writing it to the
    // mouse; the link announces the write's end. Nothing happens, and false
    // is returned, while another write is in progress.
    bool Apply(ProfileActivation activation);
    // Apply for profile `index` (0..4), which becomes the edited one first.
    bool ApplyProfile(int index, ProfileActivation activation);
    // Whether the files of the last Apply were all saved; a write-protected
    // file is left as it is.
    bool FilesSaved() const { return filesSaved_; }

    // Writes the DPI level waiting for its save now.
    void SaveReportedDpiNow();

    // How long after a resume the receiver gets before the first write, and
    // how often a write after resume is tried.
    static constexpr int ResumeSettleMilliseconds = 500;
    static constexpr int ResumeWriteAttempts = 3;
    // The machine is about to sleep: nothing more is sent until it wakes;
    // `ready` is called once a write in progress has ended (at once when
    // none runs).
    void PrepareForSleep(std::function<void()> ready);
    // The machine woke up: the mouse may have lost what it was given. The
    // receiver is looked for again and the whole active profile written,
    // tried again after a failure, ResumeWriteAttempts times in all.
    void Resumed();
    bool Asleep() const { return asleep_; }

signals:
    // The mouse switched the active DPI level of the profile being edited.
    void EditedDpiLevelChanged();

private:
    void DpiLevelReported(int level);
    void WriteEnded(const ProfileWriteOutcome& outcome);
    void WriteAfterResume();

    DeviceLink& link_;
    ProfileStore& store_;
    SystemMouseSettings& mouseSettings_;
    bool filesSaved_ = true;
    bool reportedDpiUnsaved_ = false;
    // Runs while a save of the reported DPI level was done lately.
    TTimer dpiSaveTimer_;
    bool asleep_ = false;
    std::function<void()> readyToSleep_;
    int resumeAttemptsLeft_ = 0;
    // Whether the write running now is one after a resume.
    bool resumeWriteRunning_ = false;
    TTimer resumeTimer_;
};

} // namespace wgmouse
