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

class ApplicationEvents : public ::testing::Test {
protected:
    ApplicationEvents() {
        events.SetOnMousePress([this](PressedMouseButton button, QWidget* receiver, Point) {
            seen.push_back({button, receiver});
        });
        parent.resize(200, 200);
        child.setGeometry(10, 10, 50, 50);
    }

    void Press(QWidget& target, Qt::MouseButton button, std::uint64_t timestamp) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                          button, button, Qt::NoModifier);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(&target, &event);
    }

    TApplicationEvents events;
    QWidget parent;
    PressCounter child{&parent};
    std::vector<SeenPress> seen;
};

TEST_F(ApplicationEvents, pressIsReportedOnceWithItsFirstReceiver) {
    Press(child, Qt::LeftButton, 1);
    Press(child, Qt::RightButton, 2);

    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].button, PressedMouseButton::Left);
    EXPECT_EQ(seen[0].receiver, &child);
    EXPECT_EQ(seen[1].button, PressedMouseButton::Right);
    EXPECT_EQ(child.presses, 2);
}

TEST_F(ApplicationEvents, middleButtonIsNotReported) {
    Press(child, Qt::MiddleButton, 3);

    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(child.presses, 1);
}

TEST_F(ApplicationEvents, activationChangesReachTheirHandlers) {
    std::vector<const char*> changes;
    events.SetOnActivate([&] { changes.push_back("activate"); });
    events.SetOnDeactivate([&] { changes.push_back("deactivate"); });

    events.Deactivated();
    events.Activated();

    EXPECT_EQ(changes, (std::vector<const char*>{"deactivate", "activate"}));
}

} // namespace
} // namespace wgmouse
