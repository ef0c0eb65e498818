#include "platform/timer/manual_clock.h"
#include "platform/timer/ttimer.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// Two timers on one manual clock, each writing its name and the time into
// the shared log when it fires.
class ManualClockTest : public ::testing::Test {
protected:
    ManualClockTest() {
        for (auto* timer : {&fast, &slow}) {
            timer->OnTimer = [this](TTimer& self) {
                log.push_back({&self == &fast ? 'f' : 's', clock.NowMilliseconds()});
            };
        }
        fast.SetInterval(30);
        slow.SetInterval(50);
    }

    ManualClock clock;
    TTimer fast{clock};
    TTimer slow{clock};
    std::vector<std::pair<char, std::int64_t>> log;
};

TEST_F(ManualClockTest, timersFireInTimeOrderEachAtItsOwnInstant) {
    fast.SetEnabled(true);
    slow.SetEnabled(true);
    clock.Advance(100);
    const std::vector<std::pair<char, std::int64_t>> expected{
        {'f', 30}, {'s', 50}, {'f', 60}, {'f', 90}, {'s', 100}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(clock.NowMilliseconds(), 100);
}

TEST_F(ManualClockTest, onlyStartedTimersCountAndADisabledOneNeverFires) {
    EXPECT_EQ(clock.StartedAlarms(), 0);
    EXPECT_FALSE(clock.AdvanceToNextAlarm());
    fast.SetEnabled(true);
    slow.SetEnabled(true);
    fast.SetEnabled(false);
    EXPECT_EQ(clock.StartedAlarms(), 1);
    clock.Advance(60);
    EXPECT_EQ(log, (std::vector<std::pair<char, std::int64_t>>{{'s', 50}}));
}

TEST_F(ManualClockTest, restartingOrChangingTheIntervalStartsThePeriodAfresh) {
    fast.SetEnabled(true);
    clock.Advance(20);
    fast.SetInterval(25); // due at 45 now, not at 30
    clock.Advance(24);
    EXPECT_TRUE(log.empty());
    clock.Advance(1);
    EXPECT_EQ(log, (std::vector<std::pair<char, std::int64_t>>{{'f', 45}}));
}

TEST_F(ManualClockTest, aPauseMovesTimeAndTheOverdueTimerFiresOnceAfterwards) {
    fast.SetEnabled(true);
    clock.Pause(100);
    EXPECT_TRUE(log.empty()) << "nothing runs during a pause";
    EXPECT_TRUE(clock.AdvanceToNextAlarm());
    EXPECT_EQ(log, (std::vector<std::pair<char, std::int64_t>>{{'f', 100}}));
    clock.Advance(30);
    EXPECT_EQ(log.back(), (std::pair<char, std::int64_t>{'f', 130}));
}

TEST_F(ManualClockTest, aHandlerMayDestroyAnotherTimer) {
    auto doomed = std::make_unique<TTimer>(clock);
    doomed->SetInterval(30);
    doomed->SetEnabled(true);
    fast.OnTimer = [&doomed](TTimer&) { doomed.reset(); };
    fast.SetInterval(10);
    fast.SetEnabled(true);
    clock.Advance(50);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(clock.StartedAlarms(), 1);
}

TEST_F(ManualClockTest, waitingHandlesTheEventsAtHandBeforeTimeMoves) {
    slow.SetEnabled(true);
    bool answered = false;
    // An answer that comes through the event queue, two hops deep.
    QTimer::singleShot(0, [&answered] { QTimer::singleShot(0, [&answered] { answered = true; }); });
    clock.RunEventsWhile([&answered] { return !answered; });
    EXPECT_EQ(clock.NowMilliseconds(), 0);

    // With nothing at hand, the wait jumps to the timer that ends it.
    clock.RunEventsWhile([this] { return log.empty(); });
    EXPECT_EQ(clock.NowMilliseconds(), 50);
}

TEST(SystemClock, movesForwardAndItsTimersRunInTheEventLoop) {
    Clock& clock = SystemClock();
    const std::int64_t start = clock.NowMilliseconds();
    TTimer timer;
    bool fired = false;
    timer.OnTimer = [&fired](TTimer& self) {
        fired = true;
        self.SetEnabled(false);
    };
    timer.SetInterval(20);
    timer.SetEnabled(true);
    clock.RunEventsWhile([&fired] { return !fired; });
    EXPECT_GE(clock.NowMilliseconds() - start, 19);
    clock.Pause(10);
    EXPECT_GE(clock.NowMilliseconds() - start, 29);
}

} // namespace
} // namespace wgmouse
