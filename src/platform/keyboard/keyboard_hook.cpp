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
    explicit Filter(LowLevelKeyboardHook& hook) : hook_(hook) {
        // Keeping the grab on whichever of the program's windows is active:
        // another program's windows never get the keys meanwhile.
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                [this](QWindow*) { UpdateGrab(); });
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState) { UpdateGrab(); });
        pendingReleaseTimer_.setSingleShot(true);
        pendingReleaseTimer_.setInterval(RepeatPairMilliseconds);
        connect(&pendingReleaseTimer_, &QTimer::timeout, this, [this] { DeliverPendingRelease(); });
    }
    ~Filter() override { ReleaseGrab(); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return hook_.FilterKeyEvent(*static_cast<QKeyEvent*>(event));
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
        QWidget* window =
            procedure_ && ApplicationActive() ? QApplication::activeWindow() : nullptr;
        if (window == grabbed_) {
            return;
        }
        ReleaseGrab();
        if (window != nullptr) {
            window->grabKeyboard();
            grabbed_ = window;
        }
    }

    void ReleaseGrab() {
        if (grabbed_) {
            grabbed_->releaseKeyboard();
        }
        grabbed_.clear();
    }

    static bool ApplicationActive() {
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    }

    // Hands a held-back release to the procedure: no press of the same key
    // with its time stamp came, so the key really went up.
    void DeliverPendingRelease() {
        pendingReleaseTimer_.stop();
        if (!pendingRelease_ || !procedure_) {
            pendingRelease_.reset();
            return;
        }
        const HookKey key = *pendingRelease_;
        pendingRelease_.reset();
        const KeyboardHookProcedure copy = procedure_;
        copy(key.virtualKey, key.flags | KeyEventFlags::Released);
    }

    LowLevelKeyboardHook& hook_;
    KeyboardHookProcedure procedure_;
    // A release waits here until the next key event (or a short time) shows
    // whether it was one half of the X11 auto-repeat's release and press.
    std::optional<HookKey> pendingRelease_;
    std::uint32_t pendingScanCode_ = 0;
    std::uint64_t pendingTimestamp_ = 0;
    QTimer pendingReleaseTimer_;
    QPointer<QWidget> grabbed_;
    // The event answered last, to answer its further passes alike.
    const QKeyEvent* lastEvent_ = nullptr;
    QEvent::Type lastType_ = QEvent::None;
    std::uint64_t lastTimestamp_ = 0;
    std::uint32_t lastScanCode_ = 0;
    bool lastAnswer_ = false;
};

LowLevelKeyboardHook::LowLevelKeyboardHook() : filter_(std::make_unique<Filter>(*this)) {}

LowLevelKeyboardHook::~LowLevelKeyboardHook() {
    // The procedure's owner is going away: nothing more reaches it.
    filter_->pendingRelease_.reset();
    Remove();
}

void LowLevelKeyboardHook::Install(KeyboardHookProcedure procedure) {
    if (!filter_->procedure_) {
        qApp->installEventFilter(filter_.get());
    }
    filter_->procedure_ = std::move(procedure);
    filter_->lastEvent_ = nullptr;
    filter_->pendingRelease_.reset();
    filter_->pendingReleaseTimer_.stop();
    filter_->UpdateGrab();
}

void LowLevelKeyboardHook::Remove() {
    if (!filter_->procedure_) {
        return;
    }
    // The key went up while the hook was there.
    filter_->DeliverPendingRelease();
    if (!filter_->procedure_) {
        return; // the procedure removed the hook meanwhile
    }
    qApp->removeEventFilter(filter_.get());
    filter_->procedure_ = nullptr;
    filter_->ReleaseGrab();
}

bool LowLevelKeyboardHook::Installed() const {
    return static_cast<bool>(filter_->procedure_);
}

bool LowLevelKeyboardHook::FilterKeyEvent(const QKeyEvent& event) {
    if (!filter_->procedure_ || !Filter::ApplicationActive() ||
        event.nativeScanCode() < X11KeycodeOffset) {
        return false;
    }
    // The toolkit builds each new key event in the same place, and a key's
    // repetition may come as a release and a press with one time stamp: only
    // the same event on its way to the next receiver matches in all of these.
    if (&event == filter_->lastEvent_ && event.type() == filter_->lastType_ &&
        event.timestamp() == filter_->lastTimestamp_ &&
        event.nativeScanCode() == filter_->lastScanCode_) {
        return filter_->lastAnswer_;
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
    const bool repeatedPress = !released && filter_->pendingRelease_ &&
                               filter_->pendingScanCode_ == event.nativeScanCode() &&
                               filter_->pendingTimestamp_ == event.timestamp();
    if (repeatedPress) {
        filter_->pendingRelease_.reset();
        filter_->pendingReleaseTimer_.stop();
    } else {
        filter_->DeliverPendingRelease();
    }
    bool answer = filter_->lastAnswer_;
    if (released) {
        filter_->pendingRelease_ = key;
        filter_->pendingScanCode_ = event.nativeScanCode();
        filter_->pendingTimestamp_ = event.timestamp();
        filter_->pendingReleaseTimer_.start();
    } else if (filter_->procedure_) {
        // Copied: the procedure may remove the hook while it runs.
        const KeyboardHookProcedure procedure = filter_->procedure_;
        answer = procedure(key.virtualKey, key.flags);
    }
    filter_->lastEvent_ = &event;
    filter_->lastType_ = event.type();
    filter_->lastTimestamp_ = event.timestamp();
    filter_->lastScanCode_ = event.nativeScanCode();
    filter_->lastAnswer_ = answer;
    return answer;
}

} // namespace wgmouse
