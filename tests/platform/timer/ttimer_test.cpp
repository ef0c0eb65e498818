/*
 * Tests TTimer against a ManualClock, so every tick happens inside clock_.Advance and the tick
 * counts are exact. The tests cover the default state, repeated firing, a handler that disables
 * its own timer, reading and changing the tag from the handler, and a zero interval. Where a test
 * must show that a timer stayed silent, it also runs a second timer that fires later and then
 * disables itself, so the clock has clearly advanced past that span.
 */
#include "platform/timer/ttimer.h"
#include "support/manual_clock.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

// The timers run on a manual clock: time passes only as each test moves it.
class TTimerTest : public ::testing::Test {
protected:
    ManualClock clock_;
};

TEST_F(TTimerTest, startsDisabledWithOneSecondInterval) {
    TTimer timer(clock_);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(timer.Tag(), 0);
}

TEST_F(TTimerTest, firesRepeatedlyWhileEnabled) {
    TTimer timer(clock_);
    int ticks = 0;
    timer.OnTimer = [&ticks](TTimer&) { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    // With an interval of 1, an advance of 3 passes three due times, so the handler runs three
    // times and the timer stays enabled.
    clock_.Advance(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(timer.Enabled());
}

TEST_F(TTimerTest, handlerThatDisablesTheTimerStopsTheTicks) {
    TTimer timer(clock_);
    int ticks = 0;
    timer.OnTimer = [&ticks](TTimer& self) {
        ++ticks;
        // The handler gets the timer by reference as self, and disabling through it must take
        // effect at once.
        self.SetEnabled(false);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    clock_.Advance(1);
    ASSERT_FALSE(timer.Enabled());
    // A second timer that fires later proves the first one stayed quiet.
    TTimer later(clock_);
    bool laterFired = false;
    later.OnTimer = [&laterFired](TTimer& self) {
        laterFired = true;
        self.SetEnabled(false);
    };
    later.SetInterval(20);
    later.SetEnabled(true);
    clock_.Advance(20);
    ASSERT_TRUE(laterFired);
    // ticks is still 1 although 20 more units passed at an interval of 1, so the timer did not
    // fire again after disabling itself.
    EXPECT_EQ(ticks, 1);
}

TEST_F(TTimerTest, handlerSeesTheTimerWithItsTag) {
    TTimer timer(clock_);
    timer.SetTag(7);
    std::intptr_t seen = 0;
    timer.OnTimer = [&seen](TTimer& self) {
        seen = self.Tag();
        self.SetTag(self.Tag() + 1);
        self.SetEnabled(false);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    clock_.Advance(1);
    ASSERT_FALSE(timer.Enabled());
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(timer.Tag(), 8);
}

TEST_F(TTimerTest, zeroIntervalNeverFires) {
    TTimer timer(clock_);
    bool fired = false;
    timer.OnTimer = [&fired](TTimer&) { fired = true; };
    timer.SetInterval(0);
    timer.SetEnabled(true);
    TTimer witness(clock_);
    bool witnessFired = false;
    witness.OnTimer = [&witnessFired](TTimer& self) {
        witnessFired = true;
        self.SetEnabled(false);
    };
    witness.SetInterval(10);
    witness.SetEnabled(true);
    clock_.Advance(10);
    ASSERT_TRUE(witnessFired);
    EXPECT_FALSE(fired);
    // An interval of 0 leaves Enabled true, yet no tick comes in the 10 units the witness covers.
    EXPECT_TRUE(timer.Enabled());
}

} // namespace
} // namespace wgmouse
