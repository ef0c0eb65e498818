#pragma once

#include "config_window/battery_gauge.h"
#include "config_window/button_page.h"
#include "config_window/child_windows.h"
#include "config_window/dpi_page.h"
#include "config_window/frame_commands.h"
#include "config_window/main_skin_set.h"
#include "config_window/main_window_device_view.h"
#include "config_window/main_window_tray.h"
#include "config_window/page_context.h"
#include "config_window/profile_view.h"
#include "config_window/program_instance.h"
#include "device/device_link.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/timer/ttimer.h"
#include "platform/tray/cool_tray_icon.h"
#include "profile_sync/profile_sync.h"
#include "profiles/profile_store.h"
#include "window_parts/language_table.h"
#include "window_parts/window_menus.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace wgmouse {

class TFormHint;
struct MainWindowStart;

// Everything the main window works with that the program entry makes: the
// application, the files, the HID devices, the desktop's mouse settings, the
// dialogs and the meeting point of running copies. Tests hand in their own.
struct MainWindowServices {
    TApplication& application;
    // Settings already loaded; the profiles are loaded by the start-up.
    ProfileStore& store;
    TJvHidDeviceController& hidCtrl;
    SystemMouseSettings& mouseSettings;
    Dialogs& dialogs;
    ProgramInstance& singleInstance;
    // A message in the desktop's own message box, for when no skin exists.
    std::function<void(const QString& text)> showMessage;
    // Hands an address that passed OpenableWebAddress to the desktop.
    std::function<void(const QUrl& address)> openAddress;
    // Where "Icon.ico" and "IconUnplug.ico" are.
    QString iconFolder;
    // Whether the desktop has a tray to hide the window to; asked at each
    // closing, since a tray host may start or stop meanwhile.
    std::function<bool()> trayAvailable = TCoolTrayIcon::SystemTrayAvailable;
    // What the window's timers, its skins and the device link go by.
    Clock& clock;
    // Makes this program the one writer of the receiver among the user's
    // processes; nothing, or why another one holds it. Unset: nothing to take.
    std::function<std::optional<QString>()> claimReceiver = {};
};

// How the start-up of the main window ended.
enum class StartupResult {
    // This copy runs: hidden, in the tray, waiting for the mouse.
    Ready,
    // Another copy runs (and was asked to show or to end), or "Destroy" found
    // none; this copy ends without an error.
    OtherCopyHandled,
    // No skins, or a settings value that is not a number; this copy ends with
    // an error after telling the user.
    Failed,
};

// The main window: the configuration window built from its three skins, with
// the parts that each do one job for it: the tray icon, the device link's
// view, the frame's commands, the profile view and the child windows.
// Start() runs the program's start-up and hands out the window only when it
// started; a start that ends early leaves nothing behind.
// `beforeLookingForTheMouse` runs once the start has succeeded and before the
// device link starts: a modal notice there has no arrival running under it.
class TForm1 final {
public:
    static constexpr char Title[] = "Wireless Gaming Mouse";
    static constexpr char NoSkinFilesMessage[] = "No Skin Files!!";
    static constexpr char UnguardedMessage[] =
        "wgmouse cannot make sure it is the only copy running (it has no private runtime "
        "folder: set XDG_RUNTIME_DIR to one), so it leaves the mouse alone.";

    static MainWindowStart Start(MainWindowServices services, StartWord startWord,
                                 const std::function<void()>& beforeLookingForTheMouse = {});
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The message dialog and the macro manager are made after the main window.
    void SetMessageDialog(TFormHint* dialog) { children_.SetMessageDialog(dialog); }
    void SetMacroWindowCloser(std::function<void()> closer) {
        children_.SetMacroWindowCloser(std::move(closer));
    }

    // --- start, requests of other copies, end ---
    void HandleInstanceRequest(InstanceRequest request);
    // Tray menu "Exit": the program ends.
    void ExitClick();
    // Tray menu "Config": the configuration window opens (with the mouse there).
    void ConfigClick();
    void CoolTrayIcon1DblClick() { tray_.CoolTrayIcon1DblClick(); }
    // 0 while closing the window only hides it, 1 once the program is to end.
    int ExitRequested() const { return exitRequested_; }

    // --- texts ---
    void ApplyCaptions();
    // 0 English, 1 Simplified Chinese, 2 Traditional Chinese; the number is
    // stored, the texts stay English.
    void SelectLanguage(int number);
    void LanguageMenuClick(TTntMenuItem& item);

    // --- the configuration window ---
    bool BuildMainWindow();

    // --- parts, for the pages and the program entry ---
    TForm& Form() { return form_; }
    const TForm& Form() const { return form_; }
    MainSkinSet& Skins() { return skins_; }
    WindowMenus& Menus() { return menus_; }
    MainWindowTray& Tray() { return tray_; }
    MainWindowDeviceView& DeviceView() { return deviceView_; }
    FrameCommands& Frame() { return frameCommands_; }
    ProfileView& View() { return view_; }
    ChildWindows& Children() { return children_; }
    DeviceLink& Link() { return link_; }
    ProfileSync& Sync() { return sync_; }
    ButtonPage& Buttons() { return buttonPage_; }
    const CurrentLanguageTable& CurrentLanguage() const { return language_; }
    const QString& SkinsFolder() const { return skinsFolder_; }
    ProfileStore& Store() { return services_.store; }
    // Another process changed the stored files: the profiles are read again
    // and the window shows what they hold.
    void ReloadStoredFiles();
    // Tells the user, once, that damaged files were replaced and where their
    // old bytes are kept (the tray's notification).
    void TellDamagedFilesKept(const QStringList& copies) { tray_.TellDamagedFilesKept(copies); }
    // Tells the user, once, of files left as they are because they could not
    // be read (the tray's notification).
    void TellFilesLeftAlone(const QStringList& paths) { tray_.TellFilesLeftAlone(paths); }

private:
    // Builds the parts and wires them together; Start() does the rest.
    explicit TForm1(MainWindowServices services);
    StartupResult StartupSequence(StartWord startWord);
    bool LoadAllProfiles();
    bool SkinFilesPresent() const;
    void FinishStart();
    void FormSightChanged(TForm::Sight sight);
    void ReleaseHiddenPictures();
    CloseAction FormClose();
    void FormatFrameControls();

    MainWindowServices services_;
    QString skinsFolder_;
    // Made before every part that reads it or follows its events.
    DeviceLink link_;
    ProfileSync sync_;
    TForm form_{QStringLiteral("TForm1")};
    CurrentLanguageTable language_;
    MainSkinSet skins_;
    WindowMenus menus_;
    MenuMetrics menuMetrics_;
    ChildWindows children_;
    MainWindowTray tray_;
    PageContext pageContext_;
    DpiPage dpiPage_;
    ButtonPage buttonPage_;
    BatteryGauge battery_;
    ProfileView view_;
    // Follows the link's events: made after the link and the parts it drives.
    MainWindowDeviceView deviceView_;
    FrameCommands frameCommands_;
    // Set once the start-up has succeeded; until then hiding the window
    // while it is being built lets no picture go.
    bool started_ = false;
    // Cleared when this copy may not be the receiver's one writer: the
    // device link then never starts.
    bool takesReceiver_ = true;
    int exitRequested_ = 0;
    // Lets go of the skins' pictures once the window has been out of sight
    // for a while; a window opened again soon after finds them in place.
    TTimer pictureReleaseTimer_{services_.clock};
};

// What starting the main window gave: the whole window, or how the start
// ended instead.
struct MainWindowStart {
    StartupResult result = StartupResult::Failed;
    // Only when result is Ready.
    std::unique_ptr<TForm1> window;
};

} // namespace wgmouse
