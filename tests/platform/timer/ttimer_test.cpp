#include "platform/hid/hid_test_support.h"
#include "platform/timer/ttimer.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace wgmouse {
namespace {

using testing::ProcessEventsUntil;

TEST(TTimer, startsDisabledWithOneSecondInterval) {
    TTimer timer(SystemClock());
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_EQ(timer.Tag(), 0);
}

TEST(TTimer, firesRepeatedlyWhileEnabled) {
    TTimer timer(SystemClock());
    int ticks = 0;
    timer.OnTimer = [&ticks](TTimer&) { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    ASSERT_TRUE(ProcessEventsUntil([&ticks] { return ticks >= 3; }));
    EXPECT_TRUE(timer.Enabled());
}

TEST(TTimer, handlerThatDisablesTheTimerStopsTheTicks) {
    TTimer timer(SystemClock());
    int ticks = 0;
    timer.OnTimer = [&ticks](TTimer& self) {
        ++ticks;
        self.SetEnabled(false);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    ASSERT_TRUE(ProcessEventsUntil([&timer] { return !timer.Enabled(); }));
    // A second timer that fires later proves the first one stayed quiet.
    TTimer later(SystemClock());
    bool laterFired = false;
    later.OnTimer = [&laterFired](TTimer& self) {
        laterFired = true;
        self.SetEnabled(false);
    };
    later.SetInterval(20);
    later.SetEnabled(true);
    ASSERT_TRUE(ProcessEventsUntil([&laterFired] { return laterFired; }));
    EXPECT_EQ(ticks, 1);
}

TEST(TTimer, handlerSeesTheTimerWithItsTag) {
    TTimer timer(SystemClock());
    timer.SetTag(7);
    std::intptr_t seen = 0;
    timer.OnTimer = [&seen](TTimer& self) {
        seen = self.Tag();
        self.SetTag(self.Tag() + 1);
        self.SetEnabled(false);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    ASSERT_TRUE(ProcessEventsUntil([&timer] { return !timer.Enabled(); }));
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(timer.Tag(), 8);
}

TEST(TTimer, zeroIntervalNeverFires) {
    TTimer timer(SystemClock());
    bool fired = false;
    timer.OnTimer = [&fired](TTimer&) { fired = true; };
    timer.SetInterval(0);
    timer.SetEnabled(true);
    TTimer witness(SystemClock());
    bool witnessFired = false;
    witness.OnTimer = [&witnessFired](TTimer& self) {
        witnessFired = true;
        self.SetEnabled(false);
    };
    witness.SetInterval(10);
    witness.SetEnabled(true);
    ASSERT_TRUE(ProcessEventsUntil([&witnessFired] { return witnessFired; }));
    EXPECT_FALSE(fired);
    EXPECT_TRUE(timer.Enabled());
}

} // namespace
} // namespace wgmouse
