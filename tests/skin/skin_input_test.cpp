/*
 * Drives a skin's mouse handling in three ways: direct ProcessMouse calls, ClickAt clicks, and
 * real Qt mouse events sent to its surface widget. Each test checks hover, press, capture,
 * dragging, the names the handler reports and the composed pixels. SetUp builds eight controls
 * over flat 200 x 100 state pictures and records every reported name. Tests that move the desktop
 * cursor or depend on window activation first show the owner as the active window. The manual
 * clock decides when the hover timer looks. The last test covers IndexOfName on its own.
 */
#include "platform/timer/ttimer.h"
#include "platform/ui/application_cursor.h"
#include "platform/ui/skin_surface.h"
#include "skin/index_of_name.h"
#include "skin_fixture.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>

namespace wgmouse {
namespace {

using testing::AreaHasColour;
using testing::DisableColour;
using testing::NormalColour;
using testing::OverColour;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.WriteStatePictures(200, 100);
        // Each line gives a name, then left, top, width and height. Push covers x 10..50 and y
        // 10..30, which is why (25, 20) is over it and (45, 12) and (45, 27) are its spin arrows.
        // Tab's sixth value slants its left edge, and First and Second overlap at x 40..70.
        folder_.WriteDescription("a=Push,10,10,40,20\n"
                                 "b=Disabled,60,10,40,20\n"
                                 "c=Radio1,10,40,30,20\n"
                                 "d=Radio2,50,40,30,20\n"
                                 "e=Check,90,40,30,20\n"
                                 "f=Tab,130,40,40,20,10\n"
                                 "g=First,10,75,60,20\n"
                                 "h=Second,40,75,60,20\n");
        // The name is recorded before onEvent_ runs, so a click still counts even when onEvent_
        // destroys the skin; handlerMayChangeTheSkinOrDestroyIt expects two events for that
        // reason.
        skin_ = folder_.Create([this](TSkin&, TSkinButton& control) {
            events_.push_back(control.Name);
            if (onEvent_) {
                onEvent_(control);
            }
        });
        // ASSERT in SetUp ends the test before any TEST_F body dereferences a missing skin.
        ASSERT_NE(skin_, nullptr);
        skin_->SetEnabled("Disabled", false);
        skin_->MakeToggleList({"Radio1", "Radio2"}, 0);
        skin_->MakeToggle("Check", -1);
        // Redraws after the state changes, so the composed picture already shows Disabled in
        // DisableColour before any pointer moves.
        skin_->RedrawAll();
    }
    TSkinButton& Button(const char* name) { return *skin_->FindButton(name); }
    // The last argument says the window is active; aWindowInTheBackgroundGetsNoHover passes false
    // instead.
    void Move(int x, int y, bool down = false) { skin_->ProcessMouse(x, y, down, true); }
    void Click(int x, int y) { testing::ClickAt(*skin_, Point{x, y}); }
    // Shows the owner as the active window at a known place.
    void ShowOwner() {
        // A fixed place, so that ScreenOf and QCursor::setPos refer to known desktop points.
        folder_.owner.setGeometry(100, 100, 200, 100);
        folder_.owner.show();
        folder_.owner.activateWindow();
        QApplication::processEvents();
    }
    QPoint ScreenOf(int x, int y) const {
        return skin_->Surface->widget()->mapToGlobal(QPoint(x, y));
    }
    // Shows another window and makes it the active one.
    static void Activate(QWidget& other) {
        other.setGeometry(600, 600, 50, 50);
        other.show();
        other.activateWindow();
        QApplication::processEvents();
    }
    // A move with the primary button held, as the desktop sends it to the surface.
    void SendHeldMove(int x, int y) {
        // The event's button is NoButton while its buttons hold LeftButton: a move during a press,
        // not a press.
        QWidget* surface = skin_->Surface->widget();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), surface->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }

    testing::SkinFolder folder_;
    std::unique_ptr<TSkin> skin_;
    QStringList events_;
    std::function<void(TSkinButton&)> onEvent_;
};

// Leaving (150, 90) with the button held drops press and hover but keeps the capture. Coming back
// presses again, and only the release over Push reports it, once.
TEST_F(InputTest, pressMoveOffMoveBackAndReleaseClicksOnce) {
    Move(25, 20);
    EXPECT_TRUE(Button("Push").Main.Hover);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Push").HomeRect, OverColour));
    Move(25, 20, true);
    EXPECT_TRUE(Button("Push").Main.Pressed);
    EXPECT_EQ(skin_->CapturedButton, &Button("Push"));
    Move(150, 90, true);
    EXPECT_FALSE(Button("Push").Main.Pressed);
    EXPECT_FALSE(Button("Push").Main.Hover);
    EXPECT_TRUE(Button("Push").Main.Captured) << "the capture stays while the button is held";
    EXPECT_FALSE(skin_->Dragging);
    Move(25, 20, true);
    EXPECT_TRUE(Button("Push").Main.Pressed) << "coming back presses it again";
    EXPECT_TRUE(events_.isEmpty());
    Move(25, 20);
    EXPECT_EQ(events_, QStringList{"Push"});
    EXPECT_EQ(skin_->CapturedButton, nullptr);
    EXPECT_TRUE(Button("Push").Main.Hover);
    EXPECT_FALSE(Button("Push").Main.Clicked) << "the dispatch consumed the click";
}

// The release at (150, 90) is outside Push, so every flag clears, the capture ends and Push is
// drawn normal again.
TEST_F(InputTest, releasingOutsideGivesNoEventAndNoHover) {
    Move(25, 20);
    Move(25, 20, true);
    Move(150, 90, true);
    Move(150, 90);
    EXPECT_TRUE(events_.isEmpty());
    const HitArea& main = Button("Push").Main;
    EXPECT_FALSE(main.Hover || main.Pressed || main.Captured || main.Clicked);
    EXPECT_EQ(skin_->CapturedButton, nullptr);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Push").HomeRect, NormalColour));
}

// Push keeps the capture while the button is held at (25, 50), so Radio1 neither hovers nor
// reports on release. It hovers only on the next free move.
TEST_F(InputTest, captureKeepsOtherControlsFromHovering) {
    Move(25, 20, true);
    Move(25, 50, true); // over Radio1 with the button held
    EXPECT_FALSE(Button("Radio1").Main.Hover);
    Move(25, 50);
    EXPECT_TRUE(events_.isEmpty());
    Move(26, 50);
    EXPECT_TRUE(Button("Radio1").Main.Hover) << "free again after the release";
}

// The drag follows the desktop cursor, not the coordinates passed to Move. The cursor moves
// +30,+20 and then -5,+1, so the owner ends 25,21 from where it started.
TEST_F(InputTest, pressOnEmptySurfaceDragsTheWindow) {
    ShowOwner();
    const QPoint start = folder_.owner.pos();
    QCursor::setPos(ScreenOf(185, 5));
    Move(185, 5, true);
    EXPECT_TRUE(skin_->Dragging);
    EXPECT_EQ(skin_->CapturedButton, nullptr);
    QCursor::setPos(ScreenOf(185, 5) + QPoint(30, 20));
    Move(25, 20, true); // over Push, but a drag changes no control
    EXPECT_EQ(folder_.owner.pos(), start + QPoint(30, 20));
    EXPECT_FALSE(Button("Push").Main.Hover);
    QCursor::setPos(QCursor::pos() + QPoint(-5, 1));
    Move(25, 20, true);
    EXPECT_EQ(folder_.owner.pos(), start + QPoint(25, 21));
    Move(25, 20);
    EXPECT_FALSE(skin_->Dragging);
    EXPECT_TRUE(events_.isEmpty());
}

// The 40,40 cursor move would drag the window if the press had not been captured by the disabled
// control.
TEST_F(InputTest, pressOnADisabledControlTakesTheCaptureButDoesNothing) {
    ShowOwner();
    const QPoint start = folder_.owner.pos();
    QCursor::setPos(ScreenOf(70, 20));
    Move(70, 20);
    Move(70, 20, true);
    EXPECT_EQ(skin_->CapturedButton, &Button("Disabled"));
    EXPECT_FALSE(skin_->Dragging);
    QCursor::setPos(QCursor::pos() + QPoint(40, 40));
    Move(70, 20, true);
    EXPECT_EQ(folder_.owner.pos(), start) << "the window stays";
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Button("Disabled").HomeRect, DisableColour));
    Move(70, 20);
    EXPECT_TRUE(events_.isEmpty());
    EXPECT_EQ(ApplicationCursor(), CursorShape::Default) << "no hand over a disabled control";
}

// The second click on Radio1 reports nothing, but the two clicks on Check both report while
// toggling it on and then off.
TEST_F(InputTest, radioButtonsReportOnlyANewChoiceAndCheckBoxesToggle) {
    Click(25, 50);
    EXPECT_TRUE(skin_->IsChecked("Radio1"));
    Click(25, 50);
    EXPECT_EQ(events_, QStringList{"Radio1"}) << "an already checked radio button says nothing";
    Click(65, 50);
    EXPECT_FALSE(skin_->IsChecked("Radio1"));
    EXPECT_TRUE(skin_->IsChecked("Radio2"));
    Click(105, 50);
    EXPECT_TRUE(skin_->IsChecked("Check"));
    Click(105, 50);
    EXPECT_FALSE(skin_->IsChecked("Check"));
    EXPECT_EQ(events_, (QStringList{"Radio1", "Radio2", "Check", "Check"}));
}

// Right after the reported click IgnorePress is set. The next press without an up between turns
// neither into a press nor into a drag. Only after a move with the button up does a press count
// again.
TEST_F(InputTest, aPressRightAfterAClickCountsAsAMoveUntilTheButtonIsSeenUp) {
    Move(25, 20);
    Move(25, 20, true);
    Move(25, 20);
    ASSERT_EQ(events_.size(), 1);
    EXPECT_TRUE(skin_->IgnorePress);
    Move(25, 20, true); // no release seen in between
    EXPECT_FALSE(Button("Push").Main.Pressed);
    EXPECT_FALSE(skin_->Dragging);
    Move(25, 20);
    EXPECT_FALSE(skin_->IgnorePress);
    Move(25, 20, true);
    EXPECT_TRUE(Button("Push").Main.Pressed);
}

// With no move between the clicks, it is the hover timer's look after 100 ms that lets the second
// press count.
TEST_F(InputTest, aSecondClickOnTheSameSpotCountsOnceTheHoverTimerSawTheButtonUp) {
    ShowOwner();
    QCursor::setPos(ScreenOf(25, 20));
    Move(25, 20);
    Move(25, 20, true);
    Move(25, 20);
    ASSERT_EQ(events_.size(), 1);
    folder_.clock.Advance(100); // the pointer rests; only the hover timer looks
    Move(25, 20, true);
    Move(25, 20);
    EXPECT_EQ(events_.size(), 2);
}

// With the last argument false, neither hover nor a drag from empty space happens.
TEST_F(InputTest, aWindowInTheBackgroundGetsNoHover) {
    skin_->ProcessMouse(25, 20, false, false);
    EXPECT_FALSE(Button("Push").Main.Hover);
    skin_->ProcessMouse(185, 5, true, false);
    EXPECT_FALSE(skin_->Dragging);
}

// Tab's rectangle starts at x 130, but its top row is hit from x 140 and its bottom row (y 59)
// from x 131. The composed pixels follow the same edge.
TEST_F(InputTest, slantedControlIsHitWhereItIsDrawn) {
    Move(139, 40);
    EXPECT_FALSE(Button("Tab").Main.Hover);
    Move(140, 40);
    EXPECT_TRUE(Button("Tab").Main.Hover) << "top row starts 10 pixels right";
    Move(131, 59);
    EXPECT_TRUE(Button("Tab").Main.Hover) << "bottom row starts 1 pixel right";
    EXPECT_EQ(skin_->Composed.pixel(131, 59), OverColour);
    EXPECT_EQ(skin_->Composed.pixel(130, 59), NormalColour);
}

// Moving from (90, 80) to (20, 80) takes Second's hover away and gives First its hover. Because
// Second is redrawn first, the whole overlap ends in OverColour.
TEST_F(InputTest, controlsThatLoseTheirLookAreDrawnBeforeThoseThatGainIt) {
    // First and Second overlap at x 40..70; First comes first in the list.
    Move(90, 80);
    EXPECT_TRUE(Button("Second").Main.Hover);
    Move(20, 80);
    EXPECT_TRUE(Button("First").Main.Hover);
    EXPECT_FALSE(Button("Second").Main.Hover);
    EXPECT_TRUE(AreaHasColour(skin_->Composed, Rect{40, 75, 70, 95}, OverColour));
}

TEST_F(InputTest, cursorShowsAHandOverEnabledControls) {
    Move(25, 20);
    EXPECT_EQ(ApplicationCursor(), CursorShape::Hand);
    Move(185, 5);
    EXPECT_EQ(ApplicationCursor(), CursorShape::Default);
}

// Called while Push is pressed, ClearHover resets everything, shows the normal picture on the
// surface and reports nothing.
TEST_F(InputTest, clearHoverDropsEveryHoverAndPress) {
    Move(25, 20, true);
    skin_->ClearHover();
    const HitArea& main = Button("Push").Main;
    EXPECT_FALSE(main.Hover || main.Pressed || main.Captured);
    EXPECT_EQ(skin_->CapturedButton, nullptr);
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), Button("Push").HomeRect, NormalColour));
    EXPECT_TRUE(events_.isEmpty());
}

// The timer runs only while something hovers. Each look comes 100 ms after the previous one, so
// the hover survives 99 ms after the cursor leaves and clears at 100. The timer then stops,
// leaving no alarms.
TEST_F(InputTest, hoverTimerClearsHoverOnceThePointerHasLeft) {
    ShowOwner();
    QCursor::setPos(ScreenOf(25, 20));
    ManualClock& clock = folder_.clock;
    EXPECT_EQ(clock.StartedAlarms(), 0) << "no hover, no timer";
    Move(25, 20);
    ASSERT_TRUE(skin_->HoverTimer->Enabled());
    clock.Advance(100);
    EXPECT_TRUE(Button("Push").Main.Hover) << "still over the surface";
    EXPECT_TRUE(skin_->HoverTimer->Enabled());

    QCursor::setPos(ScreenOf(25, 20) + QPoint(500, 500)); // another place on the desktop
    clock.Advance(99);
    EXPECT_TRUE(Button("Push").Main.Hover) << "the next look comes 100 ms after the last";
    clock.Advance(1);
    EXPECT_FALSE(Button("Push").Main.Hover);
    EXPECT_FALSE(skin_->HoverTimer->Enabled());
    EXPECT_EQ(clock.StartedAlarms(), 0) << "once left, nothing wakes the program";
    EXPECT_TRUE(AreaHasColour(skin_->SurfacePicture(), Button("Push").HomeRect, NormalColour));
}

// The child widget covers (0, 0)-(50, 50) of the owner, Push included. At the timer's look the
// cursor is over the child, so the hover clears.
TEST_F(InputTest, hoverTimerTreatsAControlPlacedOverTheSurfaceAsElsewhere) {
    ShowOwner();
    QWidget cover(&folder_.owner);
    cover.setGeometry(0, 0, 50, 50);
    cover.show();
    cover.raise();
    QCursor::setPos(ScreenOf(25, 20));
    Move(25, 20);
    folder_.clock.Advance(100); // the hover timer's next look
    EXPECT_FALSE(Button("Push").Main.Hover);
}

TEST_F(InputTest, realMouseEventsReachTheSkinThroughItsSurface) {
    ShowOwner();
    QWidget* surface = skin_->Surface->widget();
    QTest::mouseMove(surface, QPoint(25, 20));
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_TRUE(Button("Push").Main.Pressed);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_EQ(events_, QStringList{"Push"});
}

// The press reaches the skin while another window is active and already presses Push. After events
// are processed, the owner is active.
TEST_F(InputTest, aPressOnAWindowInTheBackgroundBringsItForward) {
    ShowOwner();
    QWidget other;
    Activate(other);
    ASSERT_NE(QApplication::activeWindow(), &folder_.owner);
    QWidget* surface = skin_->Surface->widget();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_TRUE(Button("Push").Main.Pressed) << "the click that activates it also presses";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &folder_.owner);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_EQ(events_, QStringList{"Push"});
}

// Three press and release pairs with no move or tick between them give three events.
TEST_F(InputTest, pressAndReleaseOnTheSurfaceAreOneClickHoweverFastTheyFollow) {
    ShowOwner();
    QWidget* surface = skin_->Surface->widget();
    // The pointer rests: no motion comes between the clicks, nor a timer tick.
    for (int click = 0; click < 3; ++click) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    }
    EXPECT_EQ(events_, (QStringList{"Push", "Push", "Push"}));
}

// The press belongs to the dialog. The held move and the release that follow on the surface must
// neither press Push nor report it a second time.
TEST_F(InputTest, aButtonHeldSinceAPressElsewherePressesNothingHere) {
    ShowOwner();
    Click(25, 20); // a click whose handler opened a dialog
    QWidget dialog;
    Activate(dialog);
    folder_.clock.Advance(100); // the hover timer looks while the dialog is open, button up
    // The dialog closes on the press of the next click; the rest of that
    // click (moves with the button held, the release) lands on the surface
    // of the window that is active again.
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    dialog.hide();
    folder_.owner.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &folder_.owner);
    SendHeldMove(26, 20);
    EXPECT_FALSE(Button("Push").Main.Pressed);
    EXPECT_EQ(skin_->CapturedButton, nullptr);
    QTest::mouseRelease(skin_->Surface->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(26, 20));
    EXPECT_EQ(events_, QStringList{"Push"}) << "the dialog's click does not act again";
}

// Activate(other) again stands in for an activation that never arrives. The held move and release
// still complete the click, but afterwards a plain move gets no hover because the window is
// inactive.
TEST_F(InputTest, theClickThatActivatesTheWindowCountsBeforeTheActivationArrives) {
    ShowOwner();
    QWidget other;
    Activate(other);
    QWidget* surface = skin_->Surface->widget();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    // The activation has not come (or never comes, without a window manager).
    Activate(other);
    ASSERT_NE(QApplication::activeWindow(), &folder_.owner);
    SendHeldMove(27, 21);
    EXPECT_TRUE(Button("Push").Main.Pressed) << "moves of the click count too";
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(27, 21));
    EXPECT_EQ(events_, QStringList{"Push"});
    QTest::mouseMove(surface, QPoint(28, 21));
    EXPECT_FALSE(Button("Push").Main.Hover) << "after the click the window is in the background";
}

// The first handler changes Push's caption during dispatch. The second resets skin_ from inside
// its own handler, and the test expects no crash and both events recorded.
TEST_F(InputTest, handlerMayChangeTheSkinOrDestroyIt) {
    onEvent_ = [this](TSkinButton& control) { skin_->SetCaption(control.Name, "Done"); };
    Click(25, 20);
    EXPECT_EQ(Button("Push").Caption, "Done");
    onEvent_ = [this](TSkinButton&) { skin_.reset(); };
    Click(25, 20);
    EXPECT_EQ(skin_, nullptr);
    EXPECT_EQ(events_.size(), 2);
}

// Push becomes a spin from 0 to 9 at 5, and its upper half is up and lower half down. The click on
// the up arrow while disabled must leave nothing behind, so the value ends at 4 from the down
// click alone.
TEST_F(InputTest, clickOnADisabledSpinLeavesNoArrowClickBehind) {
    skin_->MakeSpin("Push", 0, 9, 5, true, "");
    skin_->SetEnabled("Push", false);
    Click(45, 12); // up arrow while disabled
    skin_->SetEnabled("Push", true);
    Click(45, 27); // down arrow
    EXPECT_EQ(Button("Push").SpinValue, 4);
}

// The match is exact and case sensitive, and the first of two duplicates wins. An empty name or an
// empty table gives -1.
TEST(IndexOfName, findsTheFirstExactMatch) {
    const QStringList table{"BUTTON_OK", "BUTTON_CANCEL", "BUTTON_OK"};
    EXPECT_EQ(IndexOfName("BUTTON_OK", table), 0);
    EXPECT_EQ(IndexOfName("BUTTON_CANCEL", table), 1);
    EXPECT_EQ(IndexOfName("button_ok", table), -1);
    EXPECT_EQ(IndexOfName("", table), -1);
    EXPECT_EQ(IndexOfName("BUTTON_OK", {}), -1);
}

} // namespace
} // namespace wgmouse
