/*
 * Tests ManualClock, whose time moves only when a test advances it, together with TTimer timers
 * that set alarms on it, and then the real SystemClock. The fixture's two timers, at 30 and 50 ms,
 * append their letter and the current time to a shared log when they fire. The tests check the
 * firing order, that only enabled timers count, that restarting or changing the interval starts
 * the period again, how a pause is handled, destroying a timer from a handler, and that
 * RunEventsWhile serves queued Qt events before moving time.
 */
#include "platform/timer/ttimer.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>

namespace wgmouse {
namespace {

// Two timers on one manual clock, each writing its name and the time into
// the shared log when it fires.
class ManualClockTest : public ::testing::Test {
protected:
    ManualClockTest() {
        for (auto* timer : {&fast_, &slow_}) {
            // One handler serves both timers and tells them apart by comparing the firing timer's
            // address.
            timer->OnTimer = [this](TTimer& self) {
                log_.push_back({&self == &fast_ ? 'f' : 's', clock_.NowMilliseconds()});
            };
        }
        fast_.SetInterval(30);
        slow_.SetInterval(50);
    }

    ManualClock clock_;
    TTimer fast_{clock_};
    TTimer slow_{clock_};
    std::vector<std::pair<char, std::int64_t>> log_;
};

TEST_F(ManualClockTest, timersFireInTimeOrderEachAtItsOwnInstant) {
    fast_.SetEnabled(true);
    slow_.SetEnabled(true);
    // Each alarm fires at its own instant within the 100 ms: fast_ at 30, 60 and 90, slow_ at 50
    // and 100. At 100 only slow_ is due.
    clock_.Advance(100);
    const std::vector<std::pair<char, std::int64_t>> expected{
        {'f', 30}, {'s', 50}, {'f', 60}, {'f', 90}, {'s', 100}};
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(clock_.NowMilliseconds(), 100);
}

TEST_F(ManualClockTest, onlyStartedTimersCountAndADisabledOneNeverFires) {
    EXPECT_EQ(clock_.StartedAlarms(), 0);
    // With no alarm started there is nothing to advance to, so it returns false.
    EXPECT_FALSE(clock_.AdvanceToNextAlarm());
    fast_.SetEnabled(true);
    slow_.SetEnabled(true);
    fast_.SetEnabled(false);
    // Disabling fast_ removes its alarm, leaving only slow_'s.
    EXPECT_EQ(clock_.StartedAlarms(), 1);
    clock_.Advance(60);
    EXPECT_EQ(log_, (std::vector<std::pair<char, std::int64_t>>{{'s', 50}}));
}

TEST_F(ManualClockTest, restartingOrChangingTheIntervalStartsThePeriodAfresh) {
    fast_.SetEnabled(true);
    clock_.Advance(20);
    fast_.SetInterval(25); // due at 45 now, not at 30
    clock_.Advance(24);
    EXPECT_TRUE(log_.empty());
    clock_.Advance(1);
    EXPECT_EQ(log_, (std::vector<std::pair<char, std::int64_t>>{{'f', 45}}));
}

TEST_F(ManualClockTest, aPauseMovesTimeAndTheOverdueTimerFiresOnceAfterwards) {
    fast_.SetEnabled(true);
    // Time jumps to 100 without any handler running. The overdue timer then fires once at 100
    // rather than at 30, 60 and 90, and its next period counts from 100, so it fires next at 130.
    clock_.Pause(100);
    EXPECT_TRUE(log_.empty()) << "nothing runs during a pause";
    EXPECT_TRUE(clock_.AdvanceToNextAlarm());
    EXPECT_EQ(log_, (std::vector<std::pair<char, std::int64_t>>{{'f', 100}}));
    clock_.Advance(30);
    EXPECT_EQ(log_.back(), (std::pair<char, std::int64_t>{'f', 130}));
}

TEST_F(ManualClockTest, aHandlerMayDestroyAnotherTimer) {
    auto doomed = std::make_unique<TTimer>(clock_);
    doomed->SetInterval(30);
    doomed->SetEnabled(true);
    // fast_ fires at 10 and destroys doomed before its 30 ms alarm, which must then never run.
    fast_.OnTimer = [&doomed](TTimer&) { doomed.reset(); };
    fast_.SetInterval(10);
    fast_.SetEnabled(true);
    clock_.Advance(50);
    EXPECT_EQ(doomed, nullptr);
    // Only fast_'s alarm remains.
    EXPECT_EQ(clock_.StartedAlarms(), 1);
}

TEST_F(ManualClockTest, waitingHandlesTheEventsAtHandBeforeTimeMoves) {
    slow_.SetEnabled(true);
    bool answered = false;
    // An answer that comes through the event queue, two hops deep.
    QTimer::singleShot(0, [&answered] { QTimer::singleShot(0, [&answered] { answered = true; }); });
    // Both single-shot hops run from the event queue while the clock stays at 0.
    clock_.RunEventsWhile([&answered] { return !answered; });
    EXPECT_EQ(clock_.NowMilliseconds(), 0);

    // With nothing at hand, the wait jumps to the timer that ends it.
    clock_.RunEventsWhile([this] { return log_.empty(); });
    // With no events left to serve, the wait jumps straight to slow_'s 50 ms alarm.
    EXPECT_EQ(clock_.NowMilliseconds(), 50);
}

TEST(SystemClock, movesForwardAndItsTimersRunInTheEventLoop) {
    Clock& clock = SystemClock();
    const std::int64_t start = clock.NowMilliseconds();
    TTimer timer(clock);
    bool fired = false;
    timer.OnTimer = [&fired](TTimer& self) {
        fired = true;
        self.SetEnabled(false);
    };
    timer.SetInterval(20);
    timer.SetEnabled(true);
    clock.RunEventsWhile([&fired] { return !fired; });
    // 19 rather than 20 allows for the timer firing up to a millisecond early.
    EXPECT_GE(clock.NowMilliseconds() - start, 19);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Another 10 ms of real sleep must show on the clock, so at least 29 in all.
    EXPECT_GE(clock.NowMilliseconds() - start, 29);
}

TEST(SystemClock, itsWaitServesEventsUntilTheConditionEnds) {
    Clock& clock = SystemClock();
    int served = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&served] { ++served; });
    timer.start(0);
    clock.RunEventsWhile([&served] { return served < 3; });
    // Exactly 3, so the wait must check the condition after each timeout it serves.
    EXPECT_EQ(served, 3);
}

} // namespace
} // namespace wgmouse
