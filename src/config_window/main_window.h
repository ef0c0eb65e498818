#pragma once

#include "config_window/button_page.h"
#include "config_window/dpi_page.h"
#include "config_window/language_table.h"
#include "config_window/main_skin_set.h"
#include "config_window/page_context.h"
#include "config_window/program_instance.h"
#include "config_window/tray_icon_pictures.h"
#include "config_window/window_menus.h"
#include "device/device_link.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/timer/ttimer.h"
#include "platform/tray/cool_tray_icon.h"
#include "profiles/profile_store.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace wgmouse {

class TFormHint;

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
    // What the window's timers and the device link's waits go by.
    Clock* clock = &SystemClock();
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

// The main window: the configuration window built from its three skins, the
// tray icon with its menu, and the host of the device link. Constructing it
// runs the program's start-up; only a Ready start leaves a working window.
class TForm1 final : public DeviceLinkHost {
public:
    static constexpr char Title[] = "Wireless Gaming Mouse";
    static constexpr char NoSkinFilesMessage[] = "No Skin Files!!";

    TForm1(MainWindowServices services, StartWord startWord);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    StartupResult Startup() const { return startupResult; }
    bool FormReady() const { return startupResult == StartupResult::Ready; }

    // The message dialog is made after the main window; without one every
    // confirmation counts as refused.
    void SetMessageDialog(TFormHint* dialog) { messageDialog = dialog; }
    // Ends the macro manager window (in any of its modes) without keeping its
    // edits and switches its key capture off; it is made after the main
    // window too. An empty function: there is none.
    void SetMacroWindowCloser(std::function<void()> closer) {
        macroWindowCloser = std::move(closer);
    }
    int ShowMessageDialog(const QString& skinFileName, const QString& message, const QString& title,
                          const QString& secondMessage);

    // --- start, requests of other copies, end ---
    void HandleInstanceRequest(InstanceRequest request);
    // Tray menu "Exit": the program ends.
    void ExitClick();
    // Tray menu "Config": the configuration window opens (with the mouse there).
    void ConfigClick();
    bool BringToForeground();
    // 0 while closing the window only hides it, 1 once the program is to end.
    int ExitRequested() const { return exitRequested; }

    // --- tray ---
    void CoolTrayIcon1DblClick();

    // --- texts ---
    void ApplyCaptions();
    // 0 English, 1 Simplified Chinese, 2 Traditional Chinese; the number is
    // stored, the texts stay English.
    void SelectLanguage(int number);
    void LanguageMenuClick(TTntMenuItem& item);

    // --- the configuration window ---
    bool BuildMainWindow();
    void MainWindowEvent(TSkin& skin, TSkinButton& control);
    void ShowPage(int index);
    void SelectProfile(int index);
    void RefreshProfileView();
    void ClearAllHover() { skins.ClearAllHover(); }

    // --- the device link's host ---
    bool ApplicationTerminating() const override;
    void SetTrayIcon(ConnectionState state) override;
    void SetConfigMenuEnabled(bool enabled) override;
    void OpenConfigWindow(WindowVisibility visibility, ProfileReload reload) override;
    void HideMainWindow() override;
    void CloseMainWindow() override;
    void LockInterface(InterfaceLock lock) override;
    void RefreshDpiLevels() override;
    void ShowBattery(const BatteryDisplay& display) override;

    // --- parts, for the pages and the program entry ---
    TForm& Form() { return form; }
    const TForm& Form() const { return form; }
    MainSkinSet& Skins() { return skins; }
    WindowMenus& Menus() { return menus; }
    const MenuMetrics& Metrics() const { return menuMetrics; }
    TCoolTrayIcon& TrayIcon() { return tray; }
    DeviceLink& Link() { return link; }
    ButtonPage& Buttons() { return buttonPage; }
    DpiPage& Dpi() { return dpiPage; }
    const CurrentLanguageTable& CurrentLanguage() const { return language; }
    const QString& SkinsFolder() const { return skinsFolder; }
    ProfileStore& Store() { return services.store; }
    // Tells the user, once, that damaged files were replaced and where their
    // old bytes are kept (the tray's notification).
    void TellDamagedFilesKept(const QStringList& copies);

private:
    StartupResult StartupSequence(StartWord startWord);
    bool LoadAllProfiles();
    bool SkinFilesPresent() const;
    void ShowTrayIcon();
    void FinishConstruction();
    void FormSightChanged(TForm::Sight sight);
    void ReleaseHiddenPictures();
    CloseAction FormClose();
    // The windows that work on the configuration window's profile go with it.
    void CloseChildWindows();
    void SetUpTrayIcon();
    void ShowPermissionHint();
    // One notice for the damaged files the last loads kept copies of.
    void TellDamagedCopies();

    void FormatFrameControls();
    void RunFrameCommand(int command, TSkinButton& control);
    enum class ResetTarget { EditedProfile, AllProfiles };
    void ConfirmReset(ResetTarget target);
    void LoadProfileFromFile();
    void SaveProfileToFile();
    void OpenAddress(const QString& address);

    MainWindowServices services;
    QString skinsFolder;
    TForm form{QStringLiteral("TForm1")};
    CurrentLanguageTable language;
    MainSkinSet skins;
    WindowMenus menus;
    MenuMetrics menuMetrics;
    TCoolTrayIcon tray;
    TrayIconPictures icons;
    PageContext pageContext;
    DpiPage dpiPage;
    ButtonPage buttonPage;
    TFormHint* messageDialog = nullptr;
    std::function<void()> macroWindowCloser;
    DeviceLink link;
    StartupResult startupResult = StartupResult::Failed;
    int exitRequested = 0;
    bool permissionHintShown = false;
    // Looks once more after the system has had time to set the access rights
    // of nodes that were just added.
    TTimer permissionCheckTimer{*services.clock};
    // Lets go of the skins' pictures once the window has been out of sight
    // for a while; a window opened again soon after finds them in place.
    TTimer pictureReleaseTimer{*services.clock};
};

} // namespace wgmouse
