/*
 * Checks a clock whose time moves only when the test moves it, and a timer that puts its ticks on
 * that clock. Advance runs the entries that fall due within the span, each at its own time,
 * including those added by a running entry. RunPending runs what is due without moving time, and
 * RunNext jumps to the next entry. The timer tests enable a timer, advance its clock and compare
 * the times of the ticks, so the results are exact and need no real waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ManualClock.h"

namespace {

TEST(ManualClock, RunsEntriesInTimeOrderThenSchedulingOrder) {
  ManualClock clock;
  std::vector<std::string> log;
  auto note = [&](std::string what) {
    return [&log, &clock, what] { log.push_back(what + "@" + std::to_string(clock.NowMs())); };
  };
  clock.Schedule(30, note("c"));
  clock.Schedule(10, note("a"));
  clock.Schedule(10, note("b"));
  clock.Schedule(31, note("late"));
  // The end of the span is included: the entry at 30 runs, and the one at 31 stays pending.
  clock.Advance(30);
  EXPECT_EQ(log, (std::vector<std::string>{"a@10", "b@10", "c@30"}));
  EXPECT_EQ(clock.NowMs(), 30);
  EXPECT_EQ(clock.PendingCount(), 1u);
}

TEST(ManualClock, EntriesScheduledWhileRunningRunWhenDueWithinTheSpan) {
  ManualClock clock;
  std::vector<std::string> log;
  clock.Schedule(10, [&] {
    log.push_back("first@" + std::to_string(clock.NowMs()));
    // Relative to the time of the running entry: 10 + 5 = 15, still within the span and after
    // "second" at 12.
    clock.ScheduleIn(5, [&] { log.push_back("chained@" + std::to_string(clock.NowMs())); });
    clock.ScheduleIn(50, [&] { log.push_back("beyond"); });
    // A post is due at the current time, 10, so it runs before the entry at 12.
    clock.Post([&] { log.push_back("posted@" + std::to_string(clock.NowMs())); });
  });
  clock.Schedule(12, [&] { log.push_back("second@" + std::to_string(clock.NowMs())); });
  clock.Advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"first@10", "posted@10", "second@12", "chained@15"}));
  EXPECT_EQ(clock.NowMs(), 20);
  // The entry added at 10 with a delay of 50.
  EXPECT_EQ(clock.NextDueMs(), 60);
}

TEST(ManualClock, RunPendingRunsOnlyWhatIsDueNowIncludingNewPosts) {
  ManualClock clock;
  clock.Advance(100);
  int posted = 0, later = 0;
  clock.Post([&] {
    ++posted;
    // Posted from within a post and due at the same instant, so one RunPending call must run it as
    // well.
    clock.Post([&] { ++posted; });
  });
  clock.ScheduleIn(1, [&] { ++later; });
  clock.RunPending();
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(clock.NowMs(), 100);
}

TEST(ManualClock, CancelledEntriesDoNotRunAndPastTimesRunAtThePresent) {
  ManualClock clock;
  clock.Advance(50);
  int ran = 0;
  auto id = clock.Schedule(60, [&] { ++ran; });
  int64_t pastRanAt = -1;
  // 10 is already past at time 50. The entry runs at 50, and the clock does not go back.
  clock.Schedule(10, [&] { pastRanAt = clock.NowMs(); });
  EXPECT_TRUE(clock.IsPending(id));
  clock.Cancel(id);
  clock.Cancel(id);  // twice is harmless
  EXPECT_FALSE(clock.IsPending(id));
  clock.Advance(100);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(pastRanAt, 50);
}

TEST(ManualClock, RunNextJumpsToTheNextEntry) {
  ManualClock clock;
  int ran = 0;
  clock.Schedule(250, [&] { ++ran; });
  EXPECT_TRUE(clock.RunNext());
  EXPECT_EQ(clock.NowMs(), 250);
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(clock.RunNext());
}

TEST(ManualTimer, PeriodicTicksEveryIntervalWhileEnabled) {
  ManualClock clock;
  ManualTimer timer(clock, 500);
  std::vector<int64_t> ticks;
  timer.OnTimer = [&] { ticks.push_back(clock.NowMs()); };
  clock.Advance(1000);
  EXPECT_TRUE(ticks.empty()) << "a timer starts disabled";
  timer.SetEnabled(true);
  // Enabled at 1000, so the ticks fall at 1500, 2000 and 2500, and the span ends at 2600.
  clock.Advance(1600);
  EXPECT_EQ(ticks, (std::vector<int64_t>{1500, 2000, 2500}));
  timer.SetEnabled(false);
  clock.Advance(2000);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST(ManualTimer, ReEnablingAndChangingTheIntervalRestartTheFullInterval) {
  ManualClock clock;
  ManualTimer timer(clock, 200);
  std::vector<int64_t> ticks;
  timer.OnTimer = [&] { ticks.push_back(clock.NowMs()); };
  timer.SetEnabled(true);
  clock.Advance(150);
  timer.SetEnabled(true);  // already enabled: starts over
  // Now at 300. The first start would have ticked at 200; the restart at 150 moves that to 350.
  clock.Advance(150);
  EXPECT_TRUE(ticks.empty());
  clock.Advance(50);
  EXPECT_EQ(ticks, (std::vector<int64_t>{350}));
  clock.Advance(100);
  // The next tick was due at 550. The new interval counts from now: 450 + 500 = 950.
  timer.SetInterval(500);  // at 450
  clock.Advance(499);
  EXPECT_EQ(ticks.size(), 1u);
  clock.Advance(1);
  EXPECT_EQ(ticks, (std::vector<int64_t>{350, 950}));
}

TEST(ManualTimer, HandlerCanDisableOrRetimeItself) {
  ManualClock clock;
  ManualTimer timer(clock, 200);
  std::vector<int64_t> ticks;
  timer.OnTimer = [&] {
    ticks.push_back(clock.NowMs());
    // Retimed inside the tick at 200, so the next one comes at 700 and not at 400. That second
    // tick disables the timer.
    if (ticks.size() == 1) timer.SetInterval(500);
    else timer.SetEnabled(false);
  };
  timer.SetEnabled(true);
  clock.Advance(5000);
  EXPECT_EQ(ticks, (std::vector<int64_t>{200, 700}));
  EXPECT_FALSE(timer.Enabled());
}

TEST(ManualTimer, OneShotDisablesItselfAndZeroIntervalNeverTicks) {
  ManualClock clock;
  ManualTimer oneShot(clock, 1000, /*periodic=*/false);
  ManualTimer zero(clock, 0);
  int oneShotTicks = 0, zeroTicks = 0;
  oneShot.OnTimer = [&] { ++oneShotTicks; };
  zero.OnTimer = [&] { ++zeroTicks; };
  oneShot.SetEnabled(true);
  // Enabled with interval 0, it must not tick at all; ticking without moving time would keep
  // Advance from ending.
  zero.SetEnabled(true);
  clock.Advance(5000);
  EXPECT_EQ(oneShotTicks, 1);
  EXPECT_FALSE(oneShot.Enabled());
  EXPECT_EQ(zeroTicks, 0);
}

TEST(ManualTimer, DestroyedTimerLeavesNothingOnTheClock) {
  ManualClock clock;
  {
    ManualTimer timer(clock, 100);
    timer.OnTimer = [] { FAIL() << "tick of a destroyed timer"; };
    // Leaves a tick waiting on the clock when the timer goes out of scope. The destructor must
    // take it off, because the clock outlives the timer.
    timer.SetEnabled(true);
  }
  EXPECT_EQ(clock.PendingCount(), 0u);
  clock.Advance(1000);
}

}  // namespace
