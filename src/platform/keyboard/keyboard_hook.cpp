#include "platform/keyboard/keyboard_hook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace wgmouse {

namespace {

// How long a release waits for the press that would make it half of an
// auto-repeat pair. The X server sends both at once; this only covers the
// toolkit reading them in two goes on a busy machine.
constexpr int RepeatPairMilliseconds = 150;

} // namespace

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
        pendingReleaseTimer.setSingleShot(true);
        pendingReleaseTimer.setInterval(RepeatPairMilliseconds);
        connect(&pendingReleaseTimer, &QTimer::timeout, this, [this] { DeliverPendingRelease(); });
    }
    ~Filter() override { ReleaseGrab(); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return hook.FilterKeyEvent(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Nothing comes between the two halves of a repeat: a click after
            // a release shows that the key went up, before the click acts.
            DeliverPendingRelease();
            return false;
        default:
            return false;
        }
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

    // Hands a held-back release to the procedure: no press of the same key
    // with its time stamp came, so the key really went up.
    void DeliverPendingRelease() {
        pendingReleaseTimer.stop();
        if (!pendingRelease || !procedure) {
            pendingRelease.reset();
            return;
        }
        const HookKey key = *pendingRelease;
        pendingRelease.reset();
        const KeyboardHookProcedure copy = procedure;
        copy(key.virtualKey, key.flags | KeyEventFlags::Released);
    }

    LowLevelKeyboardHook& hook;
    KeyboardHookProcedure procedure;
    // A release waits here until the next key event (or a short time) shows
    // whether it was one half of the X11 auto-repeat's release and press.
    std::optional<HookKey> pendingRelease;
    std::uint32_t pendingScanCode = 0;
    std::uint64_t pendingTimestamp = 0;
    QTimer pendingReleaseTimer;
    QPointer<QWidget> grabbed;
    // The event answered last, to answer its further passes alike.
    const QKeyEvent* lastEvent = nullptr;
    QEvent::Type lastType = QEvent::None;
    std::uint64_t lastTimestamp = 0;
    std::uint32_t lastScanCode = 0;
    bool lastAnswer = false;
};

LowLevelKeyboardHook::LowLevelKeyboardHook() : filter(std::make_unique<Filter>(*this)) {}

LowLevelKeyboardHook::~LowLevelKeyboardHook() {
    // The procedure's owner is going away: nothing more reaches it.
    filter->pendingRelease.reset();
    Remove();
}

void LowLevelKeyboardHook::Install(KeyboardHookProcedure procedure) {
    if (!filter->procedure) {
        qApp->installEventFilter(filter.get());
    }
    filter->procedure = std::move(procedure);
    filter->lastEvent = nullptr;
    filter->pendingRelease.reset();
    filter->pendingReleaseTimer.stop();
    filter->UpdateGrab();
}

void LowLevelKeyboardHook::Remove() {
    if (!filter->procedure) {
        return;
    }
    // The key went up while the hook was there.
    filter->DeliverPendingRelease();
    if (!filter->procedure) {
        return; // the procedure removed the hook meanwhile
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
    // A key without a row still reaches the procedure, under a code that
    // names no key, so that it counts as the latest key event.
    constexpr HookKey UnknownKey{0xFF, 0};
    const HookKey key =
        EvdevToHookKey(event.nativeScanCode() - X11KeycodeOffset).value_or(UnknownKey);
    // A held key repeats as presses only, as the keyboard itself sends them.
    // X11 repeats a key as a release and a press with one time stamp (the
    // toolkit does not always flag them), so a release is held back until
    // the next event shows whether it was such a pair; the toolkit's release
    // goes where the press went.
    const bool repeatedPress = !released && filter->pendingRelease &&
                               filter->pendingScanCode == event.nativeScanCode() &&
                               filter->pendingTimestamp == event.timestamp();
    if (repeatedPress) {
        filter->pendingRelease.reset();
        filter->pendingReleaseTimer.stop();
    } else {
        filter->DeliverPendingRelease();
    }
    bool answer = filter->lastAnswer;
    if (released) {
        filter->pendingRelease = key;
        filter->pendingScanCode = event.nativeScanCode();
        filter->pendingTimestamp = event.timestamp();
        filter->pendingReleaseTimer.start();
    } else if (filter->procedure) {
        // Copied: the procedure may remove the hook while it runs.
        const KeyboardHookProcedure procedure = filter->procedure;
        answer = procedure(key.virtualKey, key.flags);
    }
    filter->lastEvent = &event;
    filter->lastType = event.type();
    filter->lastTimestamp = event.timestamp();
    filter->lastScanCode = event.nativeScanCode();
    filter->lastAnswer = answer;
    return answer;
}

} // namespace wgmouse
