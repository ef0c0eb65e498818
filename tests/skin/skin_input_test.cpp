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
        folder.writeStatePictures(200, 100);
        folder.writeDescription("a=Push,10,10,40,20\n"
                                "b=Disabled,60,10,40,20\n"
                                "c=Radio1,10,40,30,20\n"
                                "d=Radio2,50,40,30,20\n"
                                "e=Check,90,40,30,20\n"
                                "f=Tab,130,40,40,20,10\n"
                                "g=First,10,75,60,20\n"
                                "h=Second,40,75,60,20\n");
        skin = folder.create([this](TSkin&, TSkinButton& control) {
            events.push_back(control.Name);
            if (onEvent) {
                onEvent(control);
            }
        });
        ASSERT_NE(skin, nullptr);
        skin->SetEnabled("Disabled", false);
        skin->MakeToggleList({"Radio1", "Radio2"}, 0);
        skin->MakeToggle("Check", -1);
        skin->RedrawAll();
    }
    TSkinButton& button(const char* name) { return *skin->FindButton(name); }
    void move(int x, int y, bool down = false) { skin->ProcessMouse(x, y, down, true); }
    void click(int x, int y) {
        move(x, y);
        move(x, y, true);
        move(x, y);
    }
    // Shows the owner as the active window at a known place.
    void showOwner() {
        folder.owner.setGeometry(100, 100, 200, 100);
        folder.owner.show();
        folder.owner.activateWindow();
        QApplication::processEvents();
    }
    QPoint screenOf(int x, int y) const {
        return skin->Surface->widget()->mapToGlobal(QPoint(x, y));
    }
    // Shows another window and makes it the active one.
    static void activate(QWidget& other) {
        other.setGeometry(600, 600, 50, 50);
        other.show();
        other.activateWindow();
        QApplication::processEvents();
    }
    // A move with the primary button held, as the desktop sends it to the surface.
    void sendHeldMove(int x, int y) {
        QWidget* surface = skin->Surface->widget();
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), surface->mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
    }

    testing::SkinFolder folder;
    std::unique_ptr<TSkin> skin;
    QStringList events;
    std::function<void(TSkinButton&)> onEvent;
};

TEST_F(InputTest, pressMoveOffMoveBackAndReleaseClicksOnce) {
    move(25, 20);
    EXPECT_TRUE(button("Push").Main.Hover);
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Push").HomeRect, OverColour));
    move(25, 20, true);
    EXPECT_TRUE(button("Push").Main.Pressed);
    EXPECT_EQ(skin->CapturedButton, &button("Push"));
    move(150, 90, true);
    EXPECT_FALSE(button("Push").Main.Pressed);
    EXPECT_FALSE(button("Push").Main.Hover);
    EXPECT_TRUE(button("Push").Main.Captured) << "the capture stays while the button is held";
    EXPECT_FALSE(skin->Dragging);
    move(25, 20, true);
    EXPECT_TRUE(button("Push").Main.Pressed) << "coming back presses it again";
    EXPECT_TRUE(events.isEmpty());
    move(25, 20);
    EXPECT_EQ(events, QStringList{"Push"});
    EXPECT_EQ(skin->CapturedButton, nullptr);
    EXPECT_TRUE(button("Push").Main.Hover);
    EXPECT_FALSE(button("Push").Main.Clicked) << "the dispatch consumed the click";
}

TEST_F(InputTest, releasingOutsideGivesNoEventAndNoHover) {
    move(25, 20);
    move(25, 20, true);
    move(150, 90, true);
    move(150, 90);
    EXPECT_TRUE(events.isEmpty());
    const HitArea& main = button("Push").Main;
    EXPECT_FALSE(main.Hover || main.Pressed || main.Captured || main.Clicked);
    EXPECT_EQ(skin->CapturedButton, nullptr);
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Push").HomeRect, NormalColour));
}

TEST_F(InputTest, captureKeepsOtherControlsFromHovering) {
    move(25, 20, true);
    move(25, 50, true); // over Radio1 with the button held
    EXPECT_FALSE(button("Radio1").Main.Hover);
    move(25, 50);
    EXPECT_TRUE(events.isEmpty());
    move(26, 50);
    EXPECT_TRUE(button("Radio1").Main.Hover) << "free again after the release";
}

TEST_F(InputTest, pressOnEmptySurfaceDragsTheWindow) {
    showOwner();
    const QPoint start = folder.owner.pos();
    QCursor::setPos(screenOf(185, 5));
    move(185, 5, true);
    EXPECT_TRUE(skin->Dragging);
    EXPECT_EQ(skin->CapturedButton, nullptr);
    QCursor::setPos(screenOf(185, 5) + QPoint(30, 20));
    move(25, 20, true); // over Push, but a drag changes no control
    EXPECT_EQ(folder.owner.pos(), start + QPoint(30, 20));
    EXPECT_FALSE(button("Push").Main.Hover);
    QCursor::setPos(QCursor::pos() + QPoint(-5, 1));
    move(25, 20, true);
    EXPECT_EQ(folder.owner.pos(), start + QPoint(25, 21));
    move(25, 20);
    EXPECT_FALSE(skin->Dragging);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(InputTest, pressOnADisabledControlTakesTheCaptureButDoesNothing) {
    showOwner();
    const QPoint start = folder.owner.pos();
    QCursor::setPos(screenOf(70, 20));
    move(70, 20);
    move(70, 20, true);
    EXPECT_EQ(skin->CapturedButton, &button("Disabled"));
    EXPECT_FALSE(skin->Dragging);
    QCursor::setPos(QCursor::pos() + QPoint(40, 40));
    move(70, 20, true);
    EXPECT_EQ(folder.owner.pos(), start) << "the window stays";
    EXPECT_TRUE(AreaHasColour(skin->Composed, button("Disabled").HomeRect, DisableColour));
    move(70, 20);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(ApplicationCursor(), CursorShape::Default) << "no hand over a disabled control";
}

TEST_F(InputTest, radioButtonsReportOnlyANewChoiceAndCheckBoxesToggle) {
    click(25, 50);
    EXPECT_TRUE(skin->IsChecked("Radio1"));
    click(25, 50);
    EXPECT_EQ(events, QStringList{"Radio1"}) << "an already checked radio button says nothing";
    click(65, 50);
    EXPECT_FALSE(skin->IsChecked("Radio1"));
    EXPECT_TRUE(skin->IsChecked("Radio2"));
    click(105, 50);
    EXPECT_TRUE(skin->IsChecked("Check"));
    click(105, 50);
    EXPECT_FALSE(skin->IsChecked("Check"));
    EXPECT_EQ(events, (QStringList{"Radio1", "Radio2", "Check", "Check"}));
}

TEST_F(InputTest, aPressRightAfterAClickCountsAsAMoveUntilTheButtonIsSeenUp) {
    move(25, 20);
    move(25, 20, true);
    move(25, 20);
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(skin->IgnorePress);
    move(25, 20, true); // no release seen in between
    EXPECT_FALSE(button("Push").Main.Pressed);
    EXPECT_FALSE(skin->Dragging);
    move(25, 20);
    EXPECT_FALSE(skin->IgnorePress);
    move(25, 20, true);
    EXPECT_TRUE(button("Push").Main.Pressed);
}

TEST_F(InputTest, aSecondClickOnTheSameSpotCountsOnceTheHoverTimerSawTheButtonUp) {
    showOwner();
    QCursor::setPos(screenOf(25, 20));
    move(25, 20);
    move(25, 20, true);
    move(25, 20);
    ASSERT_EQ(events.size(), 1);
    skin->HoverTimerTick(); // the pointer rests; no motion event comes
    move(25, 20, true);
    move(25, 20);
    EXPECT_EQ(events.size(), 2);
}

TEST_F(InputTest, aWindowInTheBackgroundGetsNoHover) {
    skin->ProcessMouse(25, 20, false, false);
    EXPECT_FALSE(button("Push").Main.Hover);
    skin->ProcessMouse(185, 5, true, false);
    EXPECT_FALSE(skin->Dragging);
}

TEST_F(InputTest, slantedControlIsHitWhereItIsDrawn) {
    move(139, 40);
    EXPECT_FALSE(button("Tab").Main.Hover);
    move(140, 40);
    EXPECT_TRUE(button("Tab").Main.Hover) << "top row starts 10 pixels right";
    move(131, 59);
    EXPECT_TRUE(button("Tab").Main.Hover) << "bottom row starts 1 pixel right";
    EXPECT_EQ(skin->Composed.pixel(131, 59), OverColour);
    EXPECT_EQ(skin->Composed.pixel(130, 59), NormalColour);
}

TEST_F(InputTest, controlsThatLoseTheirLookAreDrawnBeforeThoseThatGainIt) {
    // First and Second overlap at x 40..70; First comes first in the list.
    move(90, 80);
    EXPECT_TRUE(button("Second").Main.Hover);
    move(20, 80);
    EXPECT_TRUE(button("First").Main.Hover);
    EXPECT_FALSE(button("Second").Main.Hover);
    EXPECT_TRUE(AreaHasColour(skin->Composed, Rect{40, 75, 70, 95}, OverColour));
}

TEST_F(InputTest, cursorShowsAHandOverEnabledControls) {
    move(25, 20);
    EXPECT_EQ(ApplicationCursor(), CursorShape::Hand);
    move(185, 5);
    EXPECT_EQ(ApplicationCursor(), CursorShape::Default);
}

TEST_F(InputTest, clearHoverDropsEveryHoverAndPress) {
    move(25, 20, true);
    skin->ClearHover();
    const HitArea& main = button("Push").Main;
    EXPECT_FALSE(main.Hover || main.Pressed || main.Captured);
    EXPECT_EQ(skin->CapturedButton, nullptr);
    EXPECT_TRUE(AreaHasColour(skin->SurfacePicture(), button("Push").HomeRect, NormalColour));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(InputTest, hoverTimerClearsHoverOnceThePointerHasLeft) {
    showOwner();
    QCursor::setPos(screenOf(25, 20));
    ManualClock& clock = folder.clock;
    EXPECT_EQ(clock.StartedAlarms(), 0) << "no hover, no timer";
    move(25, 20);
    ASSERT_TRUE(skin->UtilityWindow->Enabled());
    clock.Advance(100);
    EXPECT_TRUE(button("Push").Main.Hover) << "still over the surface";
    EXPECT_TRUE(skin->UtilityWindow->Enabled());

    QCursor::setPos(screenOf(25, 20) + QPoint(500, 500)); // another place on the desktop
    clock.Advance(99);
    EXPECT_TRUE(button("Push").Main.Hover) << "the next look comes 100 ms after the last";
    clock.Advance(1);
    EXPECT_FALSE(button("Push").Main.Hover);
    EXPECT_FALSE(skin->UtilityWindow->Enabled());
    EXPECT_EQ(clock.StartedAlarms(), 0) << "once left, nothing wakes the program";
    EXPECT_TRUE(AreaHasColour(skin->SurfacePicture(), button("Push").HomeRect, NormalColour));
}

TEST_F(InputTest, hoverTimerTreatsAControlPlacedOverTheSurfaceAsElsewhere) {
    showOwner();
    QWidget cover(&folder.owner);
    cover.setGeometry(0, 0, 50, 50);
    cover.show();
    cover.raise();
    QCursor::setPos(screenOf(25, 20));
    move(25, 20);
    skin->HoverTimerTick();
    EXPECT_FALSE(button("Push").Main.Hover);
}

TEST_F(InputTest, realMouseEventsReachTheSkinThroughItsSurface) {
    showOwner();
    QWidget* surface = skin->Surface->widget();
    QTest::mouseMove(surface, QPoint(25, 20));
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_TRUE(button("Push").Main.Pressed);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_EQ(events, QStringList{"Push"});
}

TEST_F(InputTest, aPressOnAWindowInTheBackgroundBringsItForward) {
    showOwner();
    QWidget other;
    activate(other);
    ASSERT_NE(QApplication::activeWindow(), &folder.owner);
    QWidget* surface = skin->Surface->widget();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_TRUE(button("Push").Main.Pressed) << "the click that activates it also presses";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &folder.owner);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    EXPECT_EQ(events, QStringList{"Push"});
}

TEST_F(InputTest, pressAndReleaseOnTheSurfaceAreOneClickHoweverFastTheyFollow) {
    showOwner();
    QWidget* surface = skin->Surface->widget();
    // The pointer rests: no motion comes between the clicks, nor a timer tick.
    for (int click = 0; click < 3; ++click) {
        QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    }
    EXPECT_EQ(events, (QStringList{"Push", "Push", "Push"}));
}

TEST_F(InputTest, aButtonHeldSinceAPressElsewherePressesNothingHere) {
    showOwner();
    click(25, 20); // a click whose handler opened a dialog
    QWidget dialog;
    activate(dialog);
    skin->HoverTimerTick(); // while the dialog is open, with the button up
    // The dialog closes on the press of the next click; the rest of that
    // click (moves with the button held, the release) lands on the surface
    // of the window that is active again.
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    dialog.hide();
    folder.owner.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &folder.owner);
    sendHeldMove(26, 20);
    EXPECT_FALSE(button("Push").Main.Pressed);
    EXPECT_EQ(skin->CapturedButton, nullptr);
    QTest::mouseRelease(skin->Surface->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(26, 20));
    EXPECT_EQ(events, QStringList{"Push"}) << "the dialog's click does not act again";
}

TEST_F(InputTest, theClickThatActivatesTheWindowCountsBeforeTheActivationArrives) {
    showOwner();
    QWidget other;
    activate(other);
    QWidget* surface = skin->Surface->widget();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    // The activation has not come (or never comes, without a window manager).
    activate(other);
    ASSERT_NE(QApplication::activeWindow(), &folder.owner);
    sendHeldMove(27, 21);
    EXPECT_TRUE(button("Push").Main.Pressed) << "moves of the click count too";
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(27, 21));
    EXPECT_EQ(events, QStringList{"Push"});
    QTest::mouseMove(surface, QPoint(28, 21));
    EXPECT_FALSE(button("Push").Main.Hover) << "after the click the window is in the background";
}

TEST_F(InputTest, handlerMayChangeTheSkinOrDestroyIt) {
    onEvent = [this](TSkinButton& control) { skin->SetCaption(control.Name, "Done"); };
    click(25, 20);
    EXPECT_EQ(button("Push").Caption, "Done");
    onEvent = [this](TSkinButton&) { skin.reset(); };
    click(25, 20);
    EXPECT_EQ(skin, nullptr);
    EXPECT_EQ(events.size(), 2);
}

TEST_F(InputTest, clickOnADisabledSpinLeavesNoArrowClickBehind) {
    skin->MakeSpin("Push", 0, 9, 5, true, "");
    skin->SetEnabled("Push", false);
    click(45, 12); // up arrow while disabled
    skin->SetEnabled("Push", true);
    click(45, 27); // down arrow
    EXPECT_EQ(button("Push").SpinValue, 4);
}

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
