#pragma once

// The macro manager window on the offscreen platform, built from the build's
// generated skins, with its macro file in a temporary program folder. A test
// opens the window and acts on it while its modal run goes on.

#include "macro_manager/macro_manager.h"
#include "macros/one_key_macro.h"
#include "platform/files_test_support.h"
#include "support/manual_clock.h"
#include "support/skin_clicks.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace wgmouse::testing {

inline const QString GeneratedSkinsFolder = QStringLiteral(WGMOUSE_SKINS_DIR "/");

// Key events as the hook hands them over.
namespace Keys {
inline constexpr std::uint32_t Released = 0x80;
inline constexpr std::uint32_t Extended = 0x01;
inline constexpr std::uint32_t A = 0x41;
inline constexpr std::uint32_t C = 0x43;
inline constexpr std::uint32_t LeftShift = 0xA0;
inline constexpr std::uint32_t LeftCtrl = 0xA2;
inline constexpr std::uint32_t RightCtrl = 0xA3;
inline constexpr std::uint32_t Enter = 0x0D;
inline constexpr std::uint32_t Left = 0x25;
inline constexpr std::uint32_t Keypad4 = 0x64;
inline constexpr std::uint32_t F13 = 0x7C;
} // namespace Keys

// Runs `action` once `ready` holds, from the event loop of whatever modal run
// is going on then.
class WhenReady {
public:
    WhenReady(std::function<bool()> ready, std::function<void()> action)
        : ready_(std::move(ready)), action_(std::move(action)) {
        poll_.setInterval(0);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (this->ready_()) {
                poll_.stop();
                this->action_();
            }
        });
        poll_.start();
    }

private:
    std::function<bool()> ready_;
    std::function<void()> action_;
    QTimer poll_;
};

class MacroManagerTest : public ::testing::Test {
protected:
    MacroManagerTest() {
        mainWindow_.SetBounds(Rect{100, 50, 1100, 750});
        language_.Select(Language::English);
    }

    AppPaths Paths() const {
        PathEnvironment environment;
        environment.executableFolder = folder_.Folder();
        return AppPaths::Resolve(environment);
    }

    // Opens the window on `record` and runs `during` inside its modal run;
    // a window that `during` leaves open is closed as cancelled.
    DialogResult Open(const char* skinFile, DialogMode mode, ActionRecord& record,
                      const std::function<void()>& during) {
        WhenReady script([this] { return setup_.Form().Modal() && setup_.WindowSkin() != nullptr; },
                         [this, during] {
                             // The desktop makes a newly shown dialog the active window.
                             setup_.Form().BringToForeground();
                             QApplication::processEvents();
                             during();
                             if (setup_.Form().Modal()) {
                                 setup_.Form().Close();
                             }
                         });
        return setup_.EditAction(QString::fromLatin1(skinFile), mode, record);
    }

    // A click on a control of the window skin.
    void Click(const char* name) {
        testing::Click(*setup_.WindowSkin(), QString::fromLatin1(name));
    }

    // Answers the next message dialog with `button`.
    std::unique_ptr<WhenReady> AnswerDialog(const char* button) {
        return std::make_unique<WhenReady>(
            [this] { return hint_.Form().Modal() && hint_.DialogSkin() != nullptr; },
            [this, button] { testing::Click(*hint_.DialogSkin(), QString::fromLatin1(button)); });
    }

    void Key(std::uint32_t virtualKey, std::uint32_t flags = 0) {
        setup_.HandleKeyEvent(virtualKey, flags);
    }
    void Tap(std::uint32_t virtualKey, std::uint32_t flags = 0) {
        Key(virtualKey, flags);
        Key(virtualKey, flags | Keys::Released);
    }

    // The macro file holds these macros, each with one key pressed and
    // released.
    void StoreMacros(std::initializer_list<std::pair<const char*, KeyCode>> macros) {
        MacroStore store(Paths());
        store.LoadMacroStore(NameListing::Skip);
        int index = 0;
        for (const auto& [name, key] : macros) {
            store.Entry(index++) = OneKeyMacro(QString::fromUtf8(name), key);
        }
        store.Image().count.Set(static_cast<std::uint16_t>(index));
        ASSERT_TRUE(store.SaveMacroStore());
    }

    QByteArray MacroFile() const { return folder_.ReadFile("config/macro.kiv").value_or(""); }

    QStringList StepCaptions() {
        QStringList captions;
        for (int line = 0; line < setup_.TntListViewMacroData().Count(); ++line) {
            captions << setup_.TntListViewMacroData().Caption(line);
        }
        return captions;
    }

    static ActionRecord MacroButton(const char* name) {
        ActionRecord record{};
        record.name.SetText(QString::fromUtf8(name));
        record.repeatOptions = {0, 1, 0};
        record.functionPart.kind = static_cast<std::uint8_t>(ActionKind::Macro);
        record.functionPart.functionIndex = 7;
        return record;
    }

    TemporaryFolder folder_;
    TForm mainWindow_;
    CurrentLanguageTable language_;
    // The skins' timers run on it; declared before them.
    ManualClock clock_;
    TFormHint hint_{mainWindow_, GeneratedSkinsFolder, language_, clock_};
    TFormSetup setup_{mainWindow_, GeneratedSkinsFolder, language_, hint_, Paths(), clock_};
};

} // namespace wgmouse::testing
