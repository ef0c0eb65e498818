// The program's top-level window: closing, the modal run, placement, the
// controls placed on it and its cursor.

#include "platform/forms/form.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

TEST(TForm, startsHiddenAndFrameless) {
    // The name given to the constructor becomes the widget's objectName.
    TForm form(QStringLiteral("TForm1"));
    EXPECT_FALSE(form.Visible());
    EXPECT_TRUE(form.Widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(form.Widget()->objectName(), QStringLiteral("TForm1"));
}

TEST(TForm, aCloseHandlerThatHidesKeepsTheWindowAlive) {
    TForm form;
    int closed = 0;
    // Returning Hide keeps the form alive: it is hidden and OnClosed is not run.
    form.SetOnClose([] { return CloseAction::Hide; });
    form.SetOnClosed([&] { ++closed; });
    form.Show();

    form.Close();

    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(closed, 0);
}

TEST(TForm, aCloseHandlerThatClosesRunsOnClosedAlsoForAHiddenWindow) {
    TForm form;
    int closed = 0;
    form.SetOnClose([] { return CloseAction::Close; });
    form.SetOnClosed([&] { ++closed; });

    // With the Close action, OnClosed runs even for a form never shown; the count goes to 1 here
    // and to 2 after the shown case.
    form.Close();
    EXPECT_EQ(closed, 1);

    form.Show();
    form.Close();
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(form.Visible());
}

TEST(TForm, theDesktopsCloseRequestAsksTheHandlerToo) {
    TForm form;
    int asked = 0;
    form.SetOnClose([&] {
        ++asked;
        return CloseAction::Hide;
    });
    form.Show();

    // Closing the Qt widget directly, as the desktop does, must reach the same OnClose handler
    // exactly once.
    form.Widget()->close();

    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form.Visible());
}

TEST(TForm, aModalRunEndsWithTheResultSetDuringIt) {
    TForm form;
    bool modalWhileRunning = false;
    // A zero-delay timer fires only once ShowModal's loop processes events, so it sees the form
    // while it is modal and visible. Setting Ok there ends the run, leaving the form hidden and
    // not modal.
    QTimer::singleShot(0, [&] {
        modalWhileRunning = form.Modal() && form.Visible();
        form.SetModalResult(DialogResult::Ok);
    });

    EXPECT_EQ(form.ShowModal(), DialogResult::Ok);

    EXPECT_TRUE(modalWhileRunning);
    EXPECT_FALSE(form.Modal());
    EXPECT_FALSE(form.Visible());
}

TEST(TForm, closingAModalWindowCountsAsCancel) {
    TForm form;
    int asked = 0;
    form.SetOnClose([&] {
        ++asked;
        return CloseAction::Hide;
    });
    // Close during a modal run ends it with Cancel and bypasses OnClose, so asked stays 0.
    QTimer::singleShot(0, [&] { form.Close(); });

    EXPECT_EQ(form.ShowModal(), DialogResult::Cancel);
    // A modal window is ended, not asked.
    EXPECT_EQ(asked, 0);
}

TEST(TForm, aResultOfNoneDoesNotEndTheModalRun) {
    TForm form;
    int ticks = 0;
    QTimer timer;
    // The timer repeats; ticks 1 and 2 set None and the run continues, and tick 3 sets Cancel, so
    // ticks being exactly 3 shows the run ends on the first result that is not None.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        form.SetModalResult(ticks < 3 ? DialogResult::None : DialogResult::Cancel);
    });
    timer.start(0);

    EXPECT_EQ(form.ShowModal(), DialogResult::Cancel);
    EXPECT_EQ(ticks, 3);
}

TEST(TForm, boundsAndClientSizeAreKept) {
    TForm form;
    // Rect holds left, top, right, bottom, so {30, 40, 330, 240} is 300 by 200. SetClientSize(500,
    // 100) keeps the top-left and gives right 30+500=530 and bottom 40+100=140.
    form.SetBounds(Rect{30, 40, 330, 240});
    EXPECT_EQ(form.Bounds(), (Rect{30, 40, 330, 240}));

    form.SetClientSize(500, 100);
    EXPECT_EQ(form.Bounds(), (Rect{30, 40, 530, 140}));
}

// The desktop learns the size as the window's smallest and largest: a tiling
// desktop floats such a window at that size instead of stretching it.
TEST(TForm, theWindowTellsTheDesktopItsSizeIsFixed) {
    TForm form;
    form.SetClientSize(500, 100);
    // Minimum and maximum size both equal the client size, which pins the window.
    EXPECT_EQ(form.Widget()->minimumSize(), QSize(500, 100));
    EXPECT_EQ(form.Widget()->maximumSize(), QSize(500, 100));

    form.SetBounds(Rect{30, 40, 330, 240});
    // After SetBounds the fixed size follows the new bounds: 330-30=300 by 240-40=200.
    EXPECT_EQ(form.Widget()->minimumSize(), QSize(300, 200));
    EXPECT_EQ(form.Widget()->maximumSize(), QSize(300, 200));
}

TEST(TForm, centringPutsTheWindowInTheMiddleOfTheScreen) {
    TForm form;
    form.SetClientSize(200, 100);
    form.CentreOnScreen();
    const QRect area = form.Widget()->screen()->availableGeometry();
    const Rect bounds = form.Bounds();
    // The expected position is computed in the test, e.g. an area 1920 wide from x=0 gives left
    // (1920-200)/2=860.
    EXPECT_EQ(bounds.left, area.left() + (area.width() - 200) / 2);
    EXPECT_EQ(bounds.top, area.top() + (area.height() - 100) / 2);
}

TEST(TForm, allControlsAreEnabledAgainEvenThoseDisabledBefore) {
    TForm form;
    auto* first = new QWidget(form.Widget());
    auto* second = new QWidget(form.Widget());
    second->setEnabled(false);
    // ControlsEnabled is false while any child is disabled, even one disabled outside the form.
    EXPECT_FALSE(form.ControlsEnabled());

    form.SetControlsEnabled(false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(form.ControlsEnabled());

    // Enabling sets every child, including the one disabled before, so ControlsEnabled turns true.
    form.SetControlsEnabled(true);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    EXPECT_TRUE(form.ControlsEnabled());
}

TEST(TForm, theCursorOverTheWindowCanBeTheWaitCursorAndBack) {
    TForm form;
    EXPECT_EQ(form.Cursor(), CursorShape::Default);
    form.SetCursor(CursorShape::Wait);
    EXPECT_EQ(form.Cursor(), CursorShape::Wait);
    // The Wait shape must reach the widget as Qt::WaitCursor.
    EXPECT_EQ(form.Widget()->cursor().shape(), Qt::WaitCursor);
    form.SetCursor(CursorShape::Default);
    EXPECT_EQ(form.Cursor(), CursorShape::Default);
}

TEST(TForm, minimisingAndRestoring) {
    TForm form;
    form.Show();
    form.Minimize();
    EXPECT_TRUE(form.Minimized());
    // Restore undoes Minimize and leaves the form visible.
    form.Restore();
    EXPECT_FALSE(form.Minimized());
    EXPECT_TRUE(form.Visible());
}

TEST(TForm, bringingToTheForegroundShowsAHiddenWindow) {
    TForm form;
    // Called on a form never shown, BringToForeground must show it, not minimised.
    form.BringToForeground();
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.Minimized());
}

} // namespace
} // namespace wgmouse
