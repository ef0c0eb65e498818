#pragma once

#include "platform/forms/dialog_result.h"
#include "platform/image/geometry.h"
#include "platform/ui/application_cursor.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace wgmouse {

class FormWidget;

// What the close handler decides when the window is asked to close.
enum class CloseAction {
    // The window only hides; the program goes on.
    Hide,
    // The window closes for good; OnClosed runs.
    Close,
    // The window stays, minimised: where nothing else would bring it back.
    Minimize,
};

// One top-level window of the program: frameless, drawn entirely by the skins
// placed on it, hidden until shown. Closing it (by the program or by the
// desktop's close request) asks OnClose what to do. It can run modally: the
// caller then waits in a local event loop until a modal result is set or the
// window closes, while timers and devices keep being served.
class TForm {
public:
    using CloseHandler = std::function<CloseAction()>;

    // `name` is the window's object name, for tools that look windows up.
    explicit TForm(const QString& name = {});
    ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // The window, as the parent of the controls placed on it.
    QWidget* Widget() const;

    QString Caption() const;
    void SetCaption(const QString& caption);
    // What a screen reader reads out with the window's title when it opens
    // (a dialog's message).
    void SetAccessibleDescription(const QString& description);

    bool Visible() const;
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // While the window is hidden: hands its window-system resources (the
    // screen-sized pixel buffer among them) back; showing it makes them anew.
    void ReleaseNativeWindow();

    // Asks the window to close. Without a close handler it closes.
    void Close();
    void SetOnClose(CloseHandler handler) { closeHandler_ = std::move(handler); }
    // Runs once the window has closed for good.
    void SetOnClosed(std::function<void()> handler) { closedHandler_ = std::move(handler); }
    // Runs when the window is about to appear (before it is painted) and
    // after it went out of sight (hidden, closed or minimised).
    enum class Sight { Shown, Hidden };
    void SetOnSightChanged(std::function<void(Sight sight)> handler) {
        sightHandler_ = std::move(handler);
    }

    // Shows the window minimised, or back in its normal size.
    void Minimize();
    void Restore();
    bool Minimized() const;

    // Makes the window the one that takes the user's input and shows it. True
    // when the desktop has made it the active window (at once, or because it
    // already was); desktops that activate windows later answer false here.
    bool BringToForeground();
    bool IsForeground() const;

    // The window's place on the screen, right and bottom exclusive.
    Rect Bounds() const;
    void SetBounds(const Rect& bounds);
    // Keeps the top-left corner and sets the size of the window's content.
    void SetClientSize(int width, int height);
    void CentreOnScreen();

    // Every control placed on the window, all of them, is enabled or
    // disabled.
    void SetControlsEnabled(bool enabled);
    // True when every control placed on the window is enabled.
    bool ControlsEnabled() const;

    // The cursor shown over the window.
    void SetCursor(CursorShape shape);
    CursorShape Cursor() const { return cursorShape_; }

    // Shows the window and waits until the modal result is set or the window
    // closes (closing counts as Cancel); then hides it and returns the result.
    // Input to the program's other windows is blocked meanwhile.
    DialogResult ShowModal();
    bool Modal() const { return modalRunning_; }
    DialogResult ModalResult() const { return modalResult_; }
    // A result other than DialogResult::None ends a modal run.
    void SetModalResult(DialogResult result);

private:
    friend class FormWidget;
    // The desktop asked the window to close; true lets it close.
    bool CloseRequested();
    void SightChanged(Sight sight);

    std::unique_ptr<FormWidget> widget_;
    CloseHandler closeHandler_;
    std::function<void()> closedHandler_;
    std::function<void(Sight)> sightHandler_;
    std::function<void()> endModalLoop_;
    CursorShape cursorShape_ = CursorShape::Default;
    bool modalRunning_ = false;
    DialogResult modalResult_ = DialogResult::None;
};

} // namespace wgmouse
