// The application object: ending the program and waits that serve events.

#include "platform/forms/application.h"
#include "support/manual_clock.h"

#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

TEST(TApplication, closingTheLastWindowDoesNotEndTheProgram) {
    TApplication application;
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_FALSE(application.Terminated());
}

TEST(TApplication, terminateMarksTheProgramAsEnding) {
    TApplication application;
    application.Terminate();
    EXPECT_TRUE(application.Terminated());
}

TEST(TApplication, theTitleIsTheApplicationsDisplayName) {
    TApplication application;
    application.SetTitle(QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(application.Title(), QStringLiteral("Wireless Gaming Mouse"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Wireless Gaming Mouse"));
}

TEST(TApplication, theWaitServesEventsUntilTheConditionEnds) {
    TApplication application;
    ManualClock clock;
    int served = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++served; });
    timer.start(0);

    application.ProcessMessagesWhile(
        clock, [&] { return served < 3; }, 10);

    EXPECT_EQ(served, 3);
}

// On the system clock: the wake-ups are the thread sleeping for real and
// waking up again, which a manual clock does not do.
TEST(TApplication, theWaitLooksAtAConditionNoEventAnnounces) {
    TApplication application;
    int looks = 0;
    // Nothing else happens: only the wait's own wake-ups make it look again.
    application.ProcessMessagesWhile(
        SystemClock(), [&] { return ++looks < 3; }, 1);
    EXPECT_EQ(looks, 3);
}

TEST(TApplication, theWaitLooksAgainEveryIntervalOfItsClock) {
    TApplication application;
    ManualClock clock;
    application.ProcessMessagesWhile(
        clock, [&] { return clock.NowMilliseconds() < 25; }, 10);
    EXPECT_EQ(clock.NowMilliseconds(), 30);
    EXPECT_EQ(clock.StartedAlarms(), 0);
}

TEST(TApplication, theWaitEndsWhenTheProgramEnds) {
    TApplication application;
    ManualClock clock;
    QTimer::singleShot(0, [&] { application.Terminate(); });
    application.ProcessMessagesWhile(
        clock, [] { return true; }, 10);
    EXPECT_TRUE(application.Terminated());
}

} // namespace
} // namespace wgmouse
