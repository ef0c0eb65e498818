#pragma once

// The main window as the program builds it, on the offscreen platform, with
// everything around it real but private to the test: a portable program
// folder in a temporary folder whose skins are the build's generated ones, an
// in-process HID bus with an emulated mouse, scripted file dialogs, a private
// runtime folder for the single-instance socket, and a desktop without mouse
// settings.

#include "config_window/main_window.h"
#include "config_window/message_dialog.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/files/ini_file.h"
#include "platform/files_test_support.h"
#include "platform/hid/hid_test_support.h"
#include "platform/settings/system_mouse_settings.h"
#include "platform/timer/manual_clock.h"
#include "profiles/profile_files.h"
#include "shell/single_instance.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wgmouse::testing {

inline const QString GeneratedSkinsFolder = QStringLiteral(WGMOUSE_SKINS_DIR);

// A test name part made of the row's text: letters and digits kept, the rest '_'.
inline std::string NamePart(const char* text) {
    std::string part;
    for (const char* character = text; *character != 0; ++character) {
        part += std::isalnum(static_cast<unsigned char>(*character)) ? *character : '_';
    }
    return part.empty() ? std::string("empty") : part;
}

// Answers the message dialog the next time it is open, with a click on one
// of its buttons, the way a person would.
class DialogAnswer {
public:
    DialogAnswer(TFormHint& dialog, QString buttonName)
        : dialog(dialog), buttonName(std::move(buttonName)) {
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [this] { AnswerWhenOpen(); });
        poll.start();
    }
    bool Answered() const { return answered; }
    // What the dialog showed when it was answered.
    QString title;
    QString message;
    QString secondMessage;
    QString skinControls;

private:
    void AnswerWhenOpen() {
        TSkin* skin = dialog.DialogSkin();
        if (skin == nullptr || !dialog.Form().Modal()) {
            return;
        }
        poll.stop();
        answered = true;
        auto caption = [skin](const char* name) {
            const TSkinButton* control = skin->FindButton(QString::fromLatin1(name));
            return control != nullptr ? control->Caption : QString();
        };
        title = caption("Caption Title");
        message = caption("Caption Message");
        secondMessage = caption("Caption Message1");
        if (buttonName.isEmpty()) {
            dialog.Form().Close();
            return;
        }
        TSkinButton* button = skin->FindButton(buttonName);
        ASSERT_NE(button, nullptr) << buttonName.toStdString();
        const Rect area =
            button->Main.Bounds().isEmpty() ? button->HomeRect : button->Main.Bounds();
        const int x = area.left + area.width() / 2;
        const int y = area.top + area.height() / 2;
        // The pointer arrives, goes down and comes up again.
        skin->ProcessMouse(x, y, false, true);
        skin->ProcessMouse(x, y, true, true);
        skin->ProcessMouse(x, y, false, true);
    }

    TFormHint& dialog;
    QString buttonName;
    QTimer poll;
    bool answered = false;
};

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() {
        QFile::link(GeneratedSkinsFolder, programFolder.Path(QStringLiteral("skins")));
        auto provider = std::make_unique<InProcessHidBus>();
        bus = provider.get();
        hidCtrl = std::make_unique<TJvHidDeviceController>(std::move(provider));
        // Keeps arrivals quick; the pause itself is not what these tests check.
        hidCtrl->SetDevThreadSleepTime(0);
    }

    ~MainWindowFixture() override {
        hint.reset();
        window.reset();
    }

    // Replaces the skins by a copy the test may change.
    void UseCopiedSkins() {
        QFile::remove(programFolder.Path(QStringLiteral("skins")));
        const QDir source(GeneratedSkinsFolder);
        QDir().mkpath(programFolder.Path(QStringLiteral("skins/MouseImage")));
        for (const QString& relative : source.entryList(QDir::Files)) {
            QFile::copy(source.filePath(relative), programFolder.Path("skins/" + relative));
        }
        const QDir mice(source.filePath(QStringLiteral("MouseImage")));
        for (const QString& relative : mice.entryList(QDir::Files)) {
            QFile::copy(mice.filePath(relative),
                        programFolder.Path("skins/MouseImage/" + relative));
        }
    }

    ProfileStore& Store() { return *store; }

    // Loads the settings as the program entry does and constructs the main
    // window and the message dialog after it.
    TForm1& Start(StartWord startWord = StartWord::None) {
        PathEnvironment environment;
        environment.executableFolder = programFolder.Folder();
        environment.homeFolder = programFolder.Path(QStringLiteral("home"));
        store = std::make_unique<ProfileStore>(AppPaths::Resolve(environment));
        EXPECT_EQ(store->SettingsFiles().LoadSettings(), std::nullopt);
        singleInstance =
            std::make_unique<SingleInstance>(runtimeFolder.Path(QStringLiteral("run")),
                                             [this](const QString& line) { debugLines << line; });
        QDir().mkpath(runtimeFolder.Path(QStringLiteral("run")));
        window = std::make_unique<TForm1>(
            MainWindowServices{application, *store, *hidCtrl, *mouseSettings, dialogs,
                               *singleInstance, [this](const QString& text) { messages << text; },
                               [this](const QUrl& address) { openedAddresses << address; },
                               QStringLiteral(WGMOUSE_ICON_DIR "/"),
                               // A desktop with a tray, unlike the offscreen platform.
                               [this] { return trayAvailable; }, clock},
            startWord);
        if (window->FormReady()) {
            hint = std::make_unique<TFormHint>(window->Form(), window->SkinsFolder(),
                                               window->CurrentLanguage());
            window->SetMessageDialog(hint.get());
        }
        return *window;
    }

    InProcessHidBus::NodeIdentity Receiver() const {
        return {QStringLiteral("hidraw0"), static_cast<uint16_t>(DefaultVendorId),
                static_cast<uint16_t>(DefaultProductId), ReceiverReportDescriptor()};
    }

    bool ConfigItemEnabled() {
        return window->Menus().trayIcon.Find(QStringLiteral("Config"))->Enabled();
    }

    // Plugs the mouse in and waits until the window has handled its arrival
    // (the profile written, the window opened or kept hidden).
    void PlugMouse() {
        bus->Plug(mouse, Receiver());
        ASSERT_TRUE(ProcessEventsUntil([this] { return ConfigItemEnabled(); }));
    }

    void UnplugMouse() {
        bus->Unplug(QStringLiteral("hidraw0"));
        ASSERT_TRUE(ProcessEventsUntil([this] { return !ConfigItemEnabled(); }));
    }

    std::size_t CommandsReceived() const { return mouse.Model().ReceivedReports().size(); }

    TSkin& Frame() { return *window->Skins().frame; }

    // A click in the middle of a control, as the mouse gives it.
    static void Click(TSkin& skin, const QString& name) {
        TSkinButton* control = skin.FindButton(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        const Rect area =
            control->Main.Bounds().isEmpty() ? control->HomeRect : control->Main.Bounds();
        const int x = area.left + area.width() / 2;
        const int y = area.top + area.height() / 2;
        // The pointer arrives, goes down and comes up again.
        skin.ProcessMouse(x, y, false, true);
        skin.ProcessMouse(x, y, true, true);
        skin.ProcessMouse(x, y, false, true);
    }

    QString ConfigIniValue(const QString& key) const {
        return IniFile(programFolder.Path(QStringLiteral("config.ini")))
            .ReadString(QStringLiteral("Setting"), key);
    }

    ProfileRecord ProfileOnDisk(int index) const {
        ProfileRecord record;
        EXPECT_EQ(
            ReadProfileFile(
                programFolder.Path(QStringLiteral("config/Default%1.pro").arg(index + 1)), record),
            ProfileFileStatus::Valid);
        return record;
    }

    TemporaryFolder programFolder;
    TemporaryFolder runtimeFolder;
    TApplication application;
    // The clock the window goes by: the system's, unless a test sets the
    // manual one before Start().
    ManualClock manualClock;
    Clock* clock = &SystemClock();
    std::unique_ptr<ProfileStore> store;
    // Declared before the bus and the controller, so it outlives every
    // connection to it.
    SimulatedMouse mouse;
    InProcessHidBus* bus = nullptr;
    std::unique_ptr<TJvHidDeviceController> hidCtrl;
    // A desktop without mouse settings: the profile's settings are skipped.
    std::unique_ptr<SystemMouseSettings> mouseSettings =
        MakeGSettingsMouseSettings(QStringLiteral("org.wgmouse.test.no-such-schema"));
    ScriptedDialogs dialogs;
    std::unique_ptr<SingleInstance> singleInstance;
    QStringList messages;
    bool trayAvailable = true;
    QStringList debugLines;
    QList<QUrl> openedAddresses;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<TFormHint> hint;
};

} // namespace wgmouse::testing
