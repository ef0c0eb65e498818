#pragma once

// The main window as the program builds it, on the offscreen platform, with
// everything around it real but private to the test: a portable program
// folder in a temporary folder whose skins are the build's generated ones, an
// in-process HID bus with an emulated mouse, scripted file dialogs, a private
// runtime folder for the single-instance socket, and a desktop without mouse
// settings. Time is a manual clock's: it passes when a test moves it or when
// a wait has nothing else to do, so a write's settles and time-outs cost no
// real time.

#include "config_window/main_window.h"
#include "platform/files/ini_file.h"
#include "platform/files_test_support.h"
#include "platform/hid/hid_test_support.h"
#include "platform/settings/system_mouse_settings.h"
#include "profiles/profile_files.h"
#include "shell/single_instance.h"
#include "sim/in_process_hid_bus.h"
#include "sim/receiver_descriptor.h"
#include "support/manual_clock.h"
#include "support/scripted_dialogs.h"
#include "support/skin_clicks.h"
#include "window_parts/message_dialog.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace wgmouse::testing {

inline const QString GeneratedSkinsFolder = QStringLiteral(WGMOUSE_SKINS_DIR);

// A test name part made of the row's text: letters and digits kept, the rest '_'.
inline std::string NamePart(const char* text) {
    std::string part;
    for (const char* character = text; *character != 0; ++character) {
        part += std::isalnum(static_cast<std::uint8_t>(*character)) ? *character : '_';
    }
    return part.empty() ? std::string("empty") : part;
}

// Answers the message dialog the next time it is open, with a click on one
// of its buttons, the way a person would.
class DialogAnswer {
public:
    DialogAnswer(TFormHint& dialog, QString buttonName)
        : dialog_(dialog), buttonName_(std::move(buttonName)) {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] { AnswerWhenOpen(); });
        poll_.start();
    }
    bool Answered() const { return answered_; }
    // What the dialog showed when it was answered.
    QString title;
    QString message;
    QString secondMessage;
    QString skinControls;

private:
    void AnswerWhenOpen() {
        TSkin* skin = dialog_.DialogSkin();
        if (skin == nullptr || !dialog_.Form().Modal()) {
            return;
        }
        poll_.stop();
        answered_ = true;
        auto caption = [skin](const char* name) {
            const TSkinButton* control = skin->FindButton(QString::fromLatin1(name));
            return control != nullptr ? control->Caption : QString();
        };
        title = caption("Caption Title");
        message = caption("Caption Message");
        secondMessage = caption("Caption Message1");
        if (buttonName_.isEmpty()) {
            dialog_.Form().Close();
            return;
        }
        Click(*skin, buttonName_);
    }

    TFormHint& dialog_;
    QString buttonName_;
    QTimer poll_;
    bool answered_ = false;
};

class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() {
        QFile::link(GeneratedSkinsFolder, programFolder_.Path(QStringLiteral("skins")));
        auto provider = std::make_unique<InProcessHidBus>();
        bus_ = provider.get();
        hidCtrl_ = std::make_unique<TJvHidDeviceController>(std::move(provider), clock_);
    }

    ~MainWindowFixture() override {
        hint_.reset();
        window_.reset();
    }

    // Replaces the skins by a copy the test may change.
    void UseCopiedSkins() {
        QFile::remove(programFolder_.Path(QStringLiteral("skins")));
        const QDir source(GeneratedSkinsFolder);
        QDir().mkpath(programFolder_.Path(QStringLiteral("skins/MouseImage")));
        for (const QString& relative : source.entryList(QDir::Files)) {
            QFile::copy(source.filePath(relative), programFolder_.Path("skins/" + relative));
        }
        const QDir mice(source.filePath(QStringLiteral("MouseImage")));
        for (const QString& relative : mice.entryList(QDir::Files)) {
            QFile::copy(mice.filePath(relative),
                        programFolder_.Path("skins/MouseImage/" + relative));
        }
    }

    ProfileStore& Store() { return *store_; }

    // Loads the settings as the program entry does and starts the main
    // window; a window that started is in window_, with the message dialog
    // made after it, and a start that ended early leaves window_ empty.
    StartupResult TryStart(StartWord startWord = StartWord::None,
                           const std::function<void()>& beforeLookingForTheMouse = {}) {
        PathEnvironment environment;
        environment.executableFolder = programFolder_.Folder();
        environment.homeFolder = programFolder_.Path(QStringLiteral("home"));
        store_ = std::make_unique<ProfileStore>(AppPaths::Resolve(environment));
        EXPECT_EQ(store_->SettingsFiles().LoadSettings(), std::nullopt);
        singleInstance_ =
            std::make_unique<SingleInstance>(runtimeFolder_.Path(QStringLiteral("run")),
                                             [this](const QString& line) { debugLines_ << line; });
        // Without the folder nothing can mark the running copy.
        if (runtimeFolderExists_) {
            QDir().mkpath(runtimeFolder_.Path(QStringLiteral("run")));
        }
        MainWindowStart start = TForm1::Start(
            MainWindowServices{application_, *store_, *hidCtrl_, *mouseSettings_, dialogs_,
                               *singleInstance_, [this](const QString& text) { messages_ << text; },
                               [this](const QUrl& address) { openedAddresses_ << address; },
                               QStringLiteral(WGMOUSE_ICON_DIR "/"),
                               // A desktop with a tray, unlike the offscreen platform.
                               [this] { return trayAvailable_; }, clock_},
            startWord, beforeLookingForTheMouse);
        window_ = std::move(start.window);
        if (window_) {
            hint_ = std::make_unique<TFormHint>(window_->Form(), window_->SkinsFolder(),
                                                window_->CurrentLanguage(), clock_);
            window_->SetMessageDialog(hint_.get());
        }
        return start.result;
    }

    // Starts the main window for a test that needs it running; a start that
    // ends early fails the test there instead of leaving it no window.
    TForm1& Start(StartWord startWord = StartWord::None) {
        if (TryStart(startWord) != StartupResult::Ready) {
            ADD_FAILURE() << "the main window did not start: "
                          << messages_.join(u' ').toStdString();
            throw std::runtime_error("the main window did not start");
        }
        return *window_;
    }

    InProcessHidBus::NodeIdentity Receiver() const {
        return {QStringLiteral("hidraw0"), static_cast<std::uint16_t>(DefaultVendorId),
                static_cast<std::uint16_t>(DefaultProductId), ReceiverReportDescriptor()};
    }

    bool ConfigItemEnabled() {
        return window_->Menus().trayIcon.Find(QStringLiteral("Config"))->Enabled();
    }

    // Waits until the device link has nothing in progress: the profile write
    // an Apply or an arrival started has ended.
    void WaitForTheWrite() {
        ASSERT_TRUE(WaitUntil([this] { return !window_->Link().Busy(); }));
    }

    // Plugs the mouse in and waits until the window has handled its arrival
    // (the profile written, the window opened or kept hidden).
    void PlugMouse() {
        bus_->Plug(mouse_, Receiver());
        ASSERT_TRUE(WaitUntil([this] { return ConfigItemEnabled(); }));
        WaitForTheWrite();
    }

    void UnplugMouse() {
        bus_->Unplug(QStringLiteral("hidraw0"));
        ASSERT_TRUE(WaitUntil([this] { return !ConfigItemEnabled(); }));
    }

    // Runs the event loop until `done` holds, moving the clock on to its next
    // alarm whenever the events at hand do not bring it about.
    bool WaitUntil(const std::function<bool()>& done) { return ProcessEventsUntil(clock_, done); }

    std::size_t CommandsReceived() const { return mouse_.Model().ReceivedReports().size(); }

    TSkin& Frame() { return *window_->Skins().frame; }

    QString ConfigIniValue(const QString& key) const {
        return IniFile(programFolder_.Path(QStringLiteral("config.ini")))
            .ReadString(QStringLiteral("Setting"), key);
    }

    ProfileRecord ProfileOnDisk(int index) const {
        ProfileRecord record;
        EXPECT_EQ(
            ReadProfileFile(
                programFolder_.Path(QStringLiteral("config/Default%1.pro").arg(index + 1)), record),
            ProfileFileStatus::Valid);
        return record;
    }

    TemporaryFolder programFolder_;
    TemporaryFolder runtimeFolder_;
    TApplication application_;
    // Declared before everything that holds an alarm of it.
    ManualClock clock_;
    std::unique_ptr<ProfileStore> store_;
    // Declared before the bus and the controller, so it outlives every
    // connection to it.
    SimulatedMouse mouse_{clock_};
    InProcessHidBus* bus_ = nullptr;
    std::unique_ptr<TJvHidDeviceController> hidCtrl_;
    // A desktop without mouse settings: the profile's settings are skipped.
    std::unique_ptr<SystemMouseSettings> mouseSettings_ = std::make_unique<NoSystemMouseSettings>();
    ScriptedDialogs dialogs_;
    std::unique_ptr<SingleInstance> singleInstance_;
    QStringList messages_;
    bool trayAvailable_ = true;
    bool runtimeFolderExists_ = true;
    QStringList debugLines_;
    QList<QUrl> openedAddresses_;
    std::unique_ptr<TForm1> window_;
    std::unique_ptr<TFormHint> hint_;
};

} // namespace wgmouse::testing
