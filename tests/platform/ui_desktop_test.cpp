/*
 * Tests desktop helpers that work on Qt widgets with the wgmouse Point and Rect types: the
 * foreground check, hit testing of children and windows, the cursor position, window moves, window
 * shaping, the application cursor and the pointer state. The fixture shows a 200×100 window at
 * (100,100) with two 100×100 children side by side. ScreenOf turns a widget-local point into
 * screen coordinates for the hit tests.
 */
#include "platform/ui/application_cursor.h"
#include "platform/ui/pointer_state.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// A shown, active window at a known place with two children side by side.
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setGeometry(100, 100, 200, 100);
        left_.setGeometry(0, 0, 100, 100);
        right_.setGeometry(100, 0, 100, 100);
        window_.show();
        window_.activateWindow();
        QApplication::processEvents();
    }
    Point ScreenOf(const QWidget& child, QPoint local) const {
        const QPoint global = child.mapToGlobal(local);
        return Point{global.x(), global.y()};
    }

    QWidget window_;
    QWidget left_{&window_};
    QWidget right_{&window_};
};

TEST_F(ShownWindowTest, knowsTheForegroundWindow) {
    EXPECT_TRUE(IsForegroundWindow(&window_));
    EXPECT_TRUE(IsForegroundWindow(&left_)) << "a child belongs to its window";
    QWidget other;
    EXPECT_FALSE(IsForegroundWindow(&other));
    // A null widget gives false.
    EXPECT_FALSE(IsForegroundWindow(nullptr));
}

TEST_F(ShownWindowTest, findsTheEnabledVisibleChildUnderAPoint) {
    EXPECT_EQ(ChildControlAt(&window_, ScreenOf(left_, QPoint(5, 5))), &left_);
    EXPECT_EQ(ChildControlAt(&window_, ScreenOf(right_, QPoint(5, 5))), &right_);
    right_.setEnabled(false);
    // A disabled child is not returned, and the window is not offered in its place: the result is
    // nullptr.
    EXPECT_EQ(ChildControlAt(&window_, ScreenOf(right_, QPoint(5, 5))), nullptr);
    left_.hide();
    // With left_ hidden, window-local (5,5) lies over no visible child, so the result is nullptr
    // again.
    EXPECT_EQ(ChildControlAt(&window_, ScreenOf(window_, QPoint(5, 5))), nullptr);
}

TEST_F(ShownWindowTest, findsTheTopmostOfOverlappingChildren) {
    QWidget cover(&window_);
    cover.setGeometry(50, 0, 100, 100);
    cover.show();
    // cover is created last, so it is on top at window x 60, where it overlaps left_; raise() then
    // puts left_ on top.
    EXPECT_EQ(ChildControlAt(&window_, ScreenOf(window_, QPoint(60, 5))), &cover);
    left_.raise();
    EXPECT_EQ(ChildControlAt(&window_, ScreenOf(window_, QPoint(60, 5))), &left_);
}

TEST_F(ShownWindowTest, findsTheWindowUnderAPoint) {
    EXPECT_EQ(WindowFromPoint(ScreenOf(left_, QPoint(5, 5))), &window_);
    // (5000,5000) lies outside the window this test shows.
    EXPECT_EQ(WindowFromPoint(Point{5000, 5000}), nullptr);
    EXPECT_EQ(TopLevelWindowOf(&right_), &window_);
}

TEST_F(ShownWindowTest, readsTheCursorPosition) {
    QCursor::setPos(123, 145);
    EXPECT_EQ(CursorPosition(), (Point{123, 145}));
}

TEST_F(ShownWindowTest, movesAWindowByADistance) {
    const QPoint before = window_.pos();
    MoveWindowBy(&window_, Point{7, -3});
    EXPECT_EQ(window_.pos(), before + QPoint(7, -3));
    EXPECT_EQ(window_.size(), QSize(200, 100));
    EXPECT_FALSE(StartSystemWindowMove(&window_)) << "only Wayland moves windows itself";
}

TEST_F(ShownWindowTest, shapesTheWindowWithRectangles) {
    const std::vector<Rect> shape = {Rect{1, 0, 2, 1}, Rect{0, 1, 3, 2}};
    ASSERT_TRUE(SetWindowRgn(&window_, &shape));
    // Each Rect is left, top, right, bottom with the right and bottom edges excluded: {1,0,2,1}
    // becomes the 1×1 region at (1,0), and {0,1,3,2} the 3×1 row at (0,1).
    EXPECT_EQ(window_.mask(), QRegion(1, 0, 1, 1) + QRegion(0, 1, 3, 1));

    const std::vector<Rect> nothing;
    ASSERT_TRUE(SetWindowRgn(&window_, &nothing));
    // An empty list gives a non-empty mask outside the window rather than no mask, since an empty
    // mask shows the whole window.
    EXPECT_FALSE(window_.mask().isEmpty());
    EXPECT_TRUE(window_.mask().intersected(window_.rect()).isEmpty())
        << "nothing of it stays visible";

    ASSERT_TRUE(SetWindowRgn(&window_, nullptr));
    EXPECT_TRUE(window_.mask().isEmpty()) << "no mask: the whole rectangle";
}

TEST_F(ShownWindowTest, aShapeInScreenPixelsIsRoundedOutToWindowPixels) {
    // At 200 %: the first row from screen pixel 3 (in window pixel 1), the
    // second from 1 (in window pixel 0), to 8.
    const std::vector<Rect> shape = {Rect{3, 0, 8, 1}, Rect{1, 1, 8, 2}};
    ASSERT_TRUE(SetWindowRgn(&window_, &shape, 2.0));
    // At a scale of 2, the first row spans window columns 1 to 4 and the second columns 0 to 4,
    // both in window row 0, so their union is the single strip (0,0,4,1).
    EXPECT_EQ(window_.mask(), QRegion(0, 0, 4, 1));
    // At 150 %: screen pixels 0..3 lie in window pixels 0..2.
    const std::vector<Rect> oneAndAHalf = {Rect{0, 0, 3, 3}};
    ASSERT_TRUE(SetWindowRgn(&window_, &oneAndAHalf, 1.5));
    // At a scale of 1.5, 3 screen pixels divide to 2 window pixels, giving the 2×2 square.
    EXPECT_EQ(window_.mask(), QRegion(0, 0, 2, 2));
}

TEST(ApplicationCursor, holdsOneShapeForTheWholeApplication) {
    SetApplicationCursor(CursorShape::Default);
    EXPECT_EQ(ApplicationCursor(), CursorShape::Default);
    SetApplicationCursor(CursorShape::Hand);
    // Hand maps to Qt::PointingHandCursor as the toolkit's override cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    SetApplicationCursor(CursorShape::Hand);
    // Setting the same shape twice, and then another shape, must not push extra entries: after
    // Default, nothing stays on the override stack.
    SetApplicationCursor(CursorShape::Wait);
    EXPECT_EQ(ApplicationCursor(), CursorShape::Wait);
    SetApplicationCursor(CursorShape::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "nothing left stacked";
}

TEST(PointerState, primaryButtonFollowsTheToolkit) {
    // No button is pressed during the test run, so the toolkit reports the primary button as up.
    EXPECT_FALSE(IsPrimaryButtonDown());
}

} // namespace
} // namespace wgmouse
