/*
 * Tests SkinSurface, which places a child widget inside an owner QWidget to show a Bitmap24
 * picture and reports mouse events on it to a handler. SendMouse builds QMouseEvents with a local
 * position and the matching global position and delivers them synchronously with sendEvent, so the
 * handler's effects can be checked right after each call. The tests cover sizing to the picture
 * and keeping a copy of it, moving, forwarding press, move and release, destruction from inside
 * the handler, outliving the owner, and prepare.
 */
#include "platform/ui/skin_surface.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace wgmouse {
namespace {

void SendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButtons buttons) {
    // A move names no button of its own, while press and release name the left button; buttons
    // gives the button state after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(position), widget->mapToGlobal(QPointF(position)), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(SkinSurface, takesTheSizeOfItsPictureAndKeepsACopy) {
    QWidget owner;
    SkinSurface surface(&owner);
    Bitmap24 picture(30, 20);
    picture.setPixel(1, 1, 0x123456);
    surface.showPicture(picture);
    EXPECT_EQ(surface.widget()->size(), QSize(30, 20));
    EXPECT_EQ(surface.widget()->parentWidget(), &owner);
    // Changing the caller's bitmap afterwards leaves the surface's copy at 0x123456.
    picture.setPixel(1, 1, 0);
    EXPECT_EQ(surface.picture().pixel(1, 1), 0x123456u);
    surface.move(Point{5, 6});
    EXPECT_EQ(surface.widget()->pos(), QPoint(5, 6));
}

TEST(SkinSurface, forwardsPressMoveAndReleaseWithItsOwnPosition) {
    QWidget owner;
    SkinSurface surface(&owner);
    surface.showPicture(Bitmap24(50, 50));
    std::vector<QPoint> seen;
    std::vector<MouseAction> actions;
    surface.setMouseHandler([&](int x, int y, MouseAction action) {
        seen.emplace_back(x, y);
        actions.push_back(action);
    });
    SendMouse(surface.widget(), QEvent::MouseButtonPress, QPoint(3, 4), Qt::LeftButton);
    SendMouse(surface.widget(), QEvent::MouseMove, QPoint(7, 8), Qt::LeftButton);
    SendMouse(surface.widget(), QEvent::MouseButtonRelease, QPoint(9, 10), Qt::NoButton);
    // Positions arrive unchanged, in the surface widget's own coordinates.
    EXPECT_EQ(seen, (std::vector<QPoint>{{3, 4}, {7, 8}, {9, 10}}));
    EXPECT_EQ(actions, (std::vector<MouseAction>{MouseAction::Press, MouseAction::Move,
                                                 MouseAction::Release}));

    surface.setMouseHandler({});
    SendMouse(surface.widget(), QEvent::MouseMove, QPoint(1, 1), Qt::NoButton);
    EXPECT_EQ(seen.size(), 3u) << "a detached surface reports nothing";
}

TEST(SkinSurface, mayBeDestroyedByItsOwnMouseHandler) {
    QWidget owner;
    auto surface = std::make_unique<SkinSurface>(&owner);
    surface->showPicture(Bitmap24(10, 10));
    QWidget* widget = surface->widget();
    // The handler resets the unique_ptr that owns the surface while the surface is still handling
    // the press.
    surface->setMouseHandler([&](int, int, MouseAction) { surface.reset(); });
    SendMouse(widget, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
    EXPECT_EQ(surface, nullptr);
    // Once the deferred deletions have been processed, the owner has no child widget left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(owner.findChildren<QWidget*>().isEmpty());
}

TEST(SkinSurface, survivesTheDestructionOfItsParent) {
    auto owner = std::make_unique<QWidget>();
    SkinSurface surface(owner.get());
    owner.reset();
    // Deleting the owner also removes the surface's widget, and the surface notices: widget()
    // returns nullptr.
    EXPECT_EQ(surface.widget(), nullptr);
    surface.showPicture(Bitmap24(5, 5)); // harmless now
    // With no widget to show it in, the surface keeps no picture.
    EXPECT_TRUE(surface.picture().isNull());
}

TEST(SkinSurface, prepareMakesItVisibleAndEnabled) {
    QWidget owner;
    SkinSurface surface(&owner);
    surface.widget()->setEnabled(false);
    surface.widget()->hide();
    surface.prepare();
    // isVisible also needs the owner to be shown, so the owner is shown after prepare.
    owner.show();
    EXPECT_TRUE(surface.widget()->isEnabled());
    EXPECT_TRUE(surface.widget()->isVisible());
}

} // namespace
} // namespace wgmouse
