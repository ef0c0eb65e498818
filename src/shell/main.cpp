// wgmouse: the tray program that configures the wireless gaming mouse.

#include "bus_service/mouse_service.h"
#include "config_window/main_window.h"
#include "macro_manager/macro_manager.h"
#include "notices/desktop_notices.h"
#include "notices/notification_menu.h"
#include "platform/bus/sleep_watch.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/forms/application.h"
#include "platform/forms/desktop_links.h"
#include "platform/forms/message_box.h"
#include "platform/hid/sysfs_hid_nodes.h"
#include "platform/notifications/session_bus_notifier.h"
#include "platform/settings/desktop_mouse_settings.h"
#include "platform/tray/cool_tray_icon.h"
#include "profiles/receiver_pointer_device.h"
#include "shell/command_line.h"
#include "shell/program_folders.h"
#include "shell/receiver_claim.h"
#include "shell/simulated_receiver.h"
#include "shell/single_instance.h"
#include "window_parts/message_dialog.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace wgmouse {
namespace {

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void PrintLine(std::FILE* stream, const QString& text) {
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

// A message the user must see: on standard error, and in a message box when
// there is a desktop to show one on.
void Complain(const QString& text) {
    PrintLine(stderr, QStringLiteral("wgmouse: ") + text);
    ShowMessageBox(QStringLiteral("wgmouse"), text);
}

// With no tray the program's icon and menu are nowhere; the user hears once,
// on the first start that finds none, how to get them.
void TellHowToGetTrayIcons(const SettingsStore& settings) {
    if (TCoolTrayIcon::SystemTrayAvailable() || settings.TrayHintShown()) {
        return;
    }
    const QString text = QStringLiteral(
        "This desktop shows no tray icons, so the wgmouse icon and its menu cannot appear.\n"
        "The window opens when the mouse is connected; closing it minimises it.\n"
        "On GNOME, tray icons need the AppIndicator extension "
        "(apt-get install gnome-shell-extension-appindicator, then enable it in Extensions).");
    PrintLine(stderr, QStringLiteral("wgmouse: ") + text);
    if (ShowMessageBox(QStringLiteral("wgmouse"), text)) {
        // Unsaved, the hint comes once more at the next start: no harm.
        static_cast<void>(settings.SaveTrayHintShown());
    }
}

// What the command line asks for before any window exists; nothing when the
// program is to start.
std::optional<int> AnswerCommandLine(const CommandLine& commandLine, const QString& programName) {
    if (commandLine.helpRequested) {
        std::fputs(UsageText(programName).toLocal8Bit().constData(), stdout);
        return ExitSuccess;
    }
    if (commandLine.versionRequested) {
        PrintLine(stdout, VersionText());
        return ExitSuccess;
    }
    if (!commandLine.unknownOptions.isEmpty()) {
        PrintLine(
            stderr,
            QStringLiteral("wgmouse: unknown option %1").arg(commandLine.unknownOptions.front()));
        std::fputs(UsageText(programName).toLocal8Bit().constData(), stderr);
        return ExitUsage;
    }
    return std::nullopt;
}

int RunProgram(GuiApplication& gui, const CommandLine& commandLine) {
    TApplication application;
    // The one place the program's time is chosen: every part below goes by it.
    Clock& clock = SystemClock();

    ProfileStore store(AppPaths::FromEnvironment());
    store.Paths().EnsureProgramFolder();
    if (const std::optional<SettingError> error = store.SettingsFiles().LoadSettings()) {
        Complain(error->Message());
        return ExitFailure;
    }

    // The emulated mouse outlives the HID controller that talks to it.
    std::unique_ptr<SimulatedReceiver> simulated;
    std::unique_ptr<HidNodeProvider> provider;
    if (commandLine.simulate) {
        auto bus = std::make_unique<InProcessHidBus>();
        simulated = std::make_unique<SimulatedReceiver>(*bus, store.Settings(), clock);
        provider = std::move(bus);
    } else {
        provider = MakeSystemHidNodeProvider();
    }
    TJvHidDeviceController hidCtrl(std::move(provider), clock);
    const std::unique_ptr<SystemMouseSettings> mouseSettings = MakeDesktopMouseSettings(
        ReceiverPointerDevice(store.Settings()),
        store.Paths().ProgramFolder() + QLatin1String(DesktopOriginalsFileName));
    QtDialogs dialogs;
    SingleInstance singleInstance;
    // Held for the whole run: this copy is the receiver's one writer.
    std::optional<ExclusiveFileLock> receiverClaim;
    const auto claimReceiver = [&receiverClaim]() -> std::optional<QString> {
        QString why;
        receiverClaim = ReceiverClaim::Take(ReceiverClaim::LongestHold, why);
        if (receiverClaim) {
            return std::nullopt;
        }
        return QStringLiteral("wgmouse leaves the mouse alone: %1.").arg(why);
    };

    const MainWindowStart start = TForm1::Start(
        MainWindowServices{application, store, hidCtrl, *mouseSettings, dialogs, singleInstance,
                           [](const QString& text) { Complain(text); },
                           [](const QUrl& address) { OpenWithDesktop(address); },
                           IconFolder(store.Paths()), TCoolTrayIcon::SystemTrayAvailable, clock,
                           claimReceiver},
        commandLine.startWord, [&store] { TellHowToGetTrayIcons(store.SettingsFiles()); });
    switch (start.result) {
    case StartupResult::Ready:
        break;
    case StartupResult::OtherCopyHandled:
        return ExitSuccess;
    case StartupResult::Failed:
        return ExitFailure;
    }
    TForm1& mainWindow = *start.window;
    dialogs.SetParent(mainWindow.Form().Widget());
    TFormHint messageDialog(mainWindow.Form(), mainWindow.SkinsFolder(),
                            mainWindow.CurrentLanguage(), clock);
    mainWindow.SetMessageDialog(&messageDialog);
    TFormSetup macroWindow(mainWindow.Form(), mainWindow.SkinsFolder(),
                           mainWindow.CurrentLanguage(), messageDialog, store.Paths(), clock);
    mainWindow.Buttons().SetEditAction(
        [&macroWindow](const QString& skinFile, DialogMode mode, ActionRecord& record) {
            return macroWindow.EditAction(skinFile, mode, record);
        });
    mainWindow.SetMacroWindowCloser([&macroWindow] { macroWindow.Dismiss(); });
    macroWindow.Store().OnDamagedCopyKept = [&mainWindow](const QString& copy) {
        mainWindow.TellDamagedFilesKept({copy});
    };
    macroWindow.Store().OnFileLeftAlone = [&mainWindow](const QString& path) {
        mainWindow.TellFilesLeftAlone({path});
    };
    // Scripts, status bars and wgmousectl reach the running program here.
    MouseService service(
        mainWindow.Link(), mainWindow.Sync(), store,
        MouseService::Window{
            .show = [&mainWindow] { mainWindow.ConfigClick(); },
            .reload = [&mainWindow] { mainWindow.ReloadStoredFiles(); },
            .showProfile = [&mainWindow](int index) { mainWindow.View().SelectProfile(index); },
        });
    if (QString why; !service.Publish(why)) {
        PrintLine(stderr,
                  QStringLiteral("wgmouse: not on the session bus (%1): scripts and wgmousectl "
                                 "cannot reach the program")
                      .arg(why));
    }
    // A write in progress ends before the machine sleeps; after it wakes the
    // mouse gets its profile again.
    SleepWatch sleepWatch(SleepWatch::Handlers{
        .goingToSleep =
            [&mainWindow, &sleepWatch] {
                mainWindow.Sync().PrepareForSleep([&sleepWatch] { sleepWatch.ReadyToSleep(); });
            },
        .resumed = [&mainWindow] { mainWindow.Sync().Resumed(); },
    });
    SessionBusNotifier notifier(QDBusConnection::sessionBus());
    DesktopNotices notices({mainWindow.Link(), store, mainWindow.CurrentLanguage(),
                            mainWindow.SkinsFolder(), notifier,
                            [&mainWindow] { return mainWindow.Form().Visible(); }});
    const NotificationMenu notificationMenu(mainWindow.Menus().trayIcon,
                                            store.Settings().notifications, store.SettingsFiles());
    if (simulated) {
        simulated->PlugInAfterStart();
    }
    const int exitCode = gui.Run();
    // The windows below the main window go first; nothing may reach them after.
    mainWindow.Buttons().SetEditAction(
        [](const QString&, DialogMode, ActionRecord&) { return DialogResult::Cancel; });
    mainWindow.SetMacroWindowCloser({});
    mainWindow.SetMessageDialog(nullptr);
    return exitCode;
}

int Run(int& argc, char** argv, const CommandLine& commandLine) {
    GuiApplication gui(argc, argv);
    try {
        return RunProgram(gui, commandLine);
    } catch (const std::exception& error) {
        // Started from the menu, a line on standard error reaches nobody.
        Complain(
            QStringLiteral("the program stopped: %1").arg(QString::fromLocal8Bit(error.what())));
        return ExitFailure;
    }
}

} // namespace
} // namespace wgmouse

int main(int argc, char** argv) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    const wgmouse::CommandLine commandLine = wgmouse::ParseCommandLine(arguments);
    const QString programName = QString::fromLocal8Bit(argc > 0 ? argv[0] : "wgmouse");
    if (const std::optional<int> answered = wgmouse::AnswerCommandLine(commandLine, programName)) {
        return *answered;
    }
    try {
        return wgmouse::Run(argc, argv, commandLine);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wgmouse: %s\n", error.what());
        return 1;
    }
}
