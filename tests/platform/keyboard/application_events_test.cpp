// The application's own events: activation changes reach their handlers, and
// every mouse press is reported once with the widget it went to, and still
// reaches that widget.

#include "platform/keyboard/application_events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace wgmouse {
namespace {

// Counts presses, then ignores each one so Qt passes it on to the parent. This shows that
// reporting a press does not stop its delivery.
class PressCounter final : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->ignore(); // travels on to the parent
    }
};

struct SeenPress {
    PressedMouseButton button;
    QWidget* receiver;
};

// The press handler is registered before any event is sent and records every reported press in
// order.
class ApplicationEventsTest : public ::testing::Test {
protected:
    ApplicationEventsTest() {
        events_.SetOnMousePress([this](PressedMouseButton button, QWidget* receiver, Point) {
            seen_.push_back({button, receiver});
        });
        parent_.resize(200, 200);
        child_.setGeometry(10, 10, 50, 50);
    }

    // Sends synchronously at local point (5, 5), with the pressed button also set in the buttons
    // state.
    void Press(QWidget& target, Qt::MouseButton button, std::uint64_t timestamp) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                          button, button, Qt::NoModifier);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(&target, &event);
    }

    TApplicationEvents events_;
    QWidget parent_;
    // Declared after parent_, so it is destroyed first and leaves parent_ before parent_ would
    // delete its children.
    PressCounter child_{&parent_};
    std::vector<SeenPress> seen_;
};

TEST_F(ApplicationEventsTest, pressIsReportedOnceWithItsFirstReceiver) {
    Press(child_, Qt::LeftButton, 1);
    Press(child_, Qt::RightButton, 2);

    // The ignored press also reaches parent_, yet each press is reported only once, naming child_
    // as the receiver.
    ASSERT_EQ(seen_.size(), 2U);
    EXPECT_EQ(seen_[0].button, PressedMouseButton::Left);
    EXPECT_EQ(seen_[0].receiver, &child_);
    EXPECT_EQ(seen_[1].button, PressedMouseButton::Right);
    EXPECT_EQ(child_.presses, 2);
}

TEST_F(ApplicationEventsTest, middleButtonIsNotReported) {
    Press(child_, Qt::MiddleButton, 3);

    EXPECT_TRUE(seen_.empty());
    // Unreported, yet the press still reaches the widget.
    EXPECT_EQ(child_.presses, 1);
}

TEST_F(ApplicationEventsTest, activationChangesReachTheirHandlers) {
    std::vector<const char*> changes;
    events_.SetOnActivate([&] { changes.push_back("activate"); });
    events_.SetOnDeactivate([&] { changes.push_back("deactivate"); });

    // Called directly, so the handlers must run in call order.
    events_.Deactivated();
    events_.Activated();

    EXPECT_EQ(changes, (std::vector<const char*>{"deactivate", "activate"}));
}

} // namespace
} // namespace wgmouse
