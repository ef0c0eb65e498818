#include "platform/keyboard/keyboard_hook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace wgmouse {

// Sees every event of the application before its receiver. A key event that
// a widget ignores travels on to the widget's parents and passes this filter
// again; the filter answers such a second pass as it did the first.
class LowLevelKeyboardHook::Filter final : public QObject {
public:
    explicit Filter(LowLevelKeyboardHook& hook) : hook(hook) {
        // Keeping the grab on whichever of the program's windows is active:
        // another program's windows never get the keys meanwhile.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow*) { UpdateGrab(); });
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState) { UpdateGrab(); });
    }
    ~Filter() override { ReleaseGrab(); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        return hook.FilterKeyEvent(*static_cast<QKeyEvent*>(event));
    }

    void UpdateGrab() {
        QWidget* window = procedure && ApplicationActive() ? QApplication::activeWindow() : nullptr;
        if (window == grabbed) {
            return;
        }
        ReleaseGrab();
        if (window != nullptr) {
            window->grabKeyboard();
            grabbed = window;
        }
    }

    void ReleaseGrab() {
        if (grabbed) {
            grabbed->releaseKeyboard();
        }
        grabbed.clear();
    }

    static bool ApplicationActive() {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    }

    LowLevelKeyboardHook& hook;
    KeyboardHookProcedure procedure;
    QPointer<QWidget> grabbed;
    // The event answered last, to answer its further passes alike.
    const QKeyEvent* lastEvent = nullptr;
    QEvent::Type lastType = QEvent::None;
    quint64 lastTimestamp = 0;
    quint32 lastScanCode = 0;
    bool lastAnswer = false;
};

LowLevelKeyboardHook::LowLevelKeyboardHook() : filter(std::make_unique<Filter>(*this)) {}

LowLevelKeyboardHook::~LowLevelKeyboardHook() {
    Remove();
}

void LowLevelKeyboardHook::Install(KeyboardHookProcedure procedure) {
    if (!filter->procedure) {
        qApp->installEventFilter(filter.get());
    }
    filter->procedure = std::move(procedure);
    filter->lastEvent = nullptr;
    filter->UpdateGrab();
}

void LowLevelKeyboardHook::Remove() {
    if (!filter->procedure) {
        return;
    }
    qApp->removeEventFilter(filter.get());
    filter->procedure = nullptr;
    filter->ReleaseGrab();
}

bool LowLevelKeyboardHook::Installed() const {
    return static_cast<bool>(filter->procedure);
}

bool LowLevelKeyboardHook::FilterKeyEvent(const QKeyEvent& event) {
    if (!filter->procedure || !Filter::ApplicationActive() ||
        event.nativeScanCode() < X11KeycodeOffset) {
        return false;
    }
    // The toolkit builds each new key event in the same place, and a key's
    // repetition may come as a release and a press with one time stamp: only
    // the same event on its way to the next receiver matches in all of these.
    if (&event == filter->lastEvent && event.type() == filter->lastType &&
        event.timestamp() == filter->lastTimestamp &&
        event.nativeScanCode() == filter->lastScanCode) {
        return filter->lastAnswer;
    }
    const bool released = event.type() == QEvent::KeyRelease;
    bool answer = filter->lastAnswer;
    // A held key repeats as presses only, as the keyboard itself sends them;
    // the toolkit's matching releases go where the presses went.
    if (!(released && event.isAutoRepeat())) {
        // A key without a row still reaches the procedure, under a code that
        // names no key, so that it counts as the latest key event.
        constexpr HookKey UnknownKey{0xFF, 0};
        const HookKey key =
            EvdevToHookKey(event.nativeScanCode() - X11KeycodeOffset).value_or(UnknownKey);
        // Copied: the procedure may remove the hook while it runs.
        const KeyboardHookProcedure procedure = filter->procedure;
        answer = procedure(key.virtualKey, key.flags | (released ? KeyEventFlags::Released : 0U));
    }
    filter->lastEvent = &event;
    filter->lastType = event.type();
    filter->lastTimestamp = event.timestamp();
    filter->lastScanCode = event.nativeScanCode();
    filter->lastAnswer = answer;
    return answer;
}

} // namespace wgmouse
