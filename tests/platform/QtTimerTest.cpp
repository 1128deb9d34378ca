/*
 * Runs QtTimer on the real event loop and checks periodic and one-shot ticking, restarting and the
 * zero interval; the time limits leave slack for scheduling.
 */
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/QtTimer.h"

namespace {

TEST(QtTimer, TicksOnTheEventLoopAndOneShotStopsItself) {
  QtTimer periodic(30);
  QtTimer oneShot(30, /*periodic=*/false);
  int periodicTicks = 0, oneShotTicks = 0;
  periodic.OnTimer = [&] { ++periodicTicks; };
  oneShot.OnTimer = [&] { ++oneShotTicks; };
  periodic.SetEnabled(true);
  oneShot.SetEnabled(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return periodicTicks >= 3; }, 3000));
  EXPECT_EQ(oneShotTicks, 1);
  EXPECT_FALSE(oneShot.Enabled());
  EXPECT_TRUE(periodic.Enabled());
  periodic.SetEnabled(false);
  const int seen = periodicTicks;
  // Long enough for three more 30 ms ticks, had disabling not stopped the timer.
  QTest::qWait(100);
  EXPECT_EQ(periodicTicks, seen);
}

TEST(QtTimer, ReEnablingRestartsTheIntervalAndZeroNeverTicks) {
  QtTimer timer(200);
  int ticks = 0;
  qint64 tickAt = 0;
  QElapsedTimer since;
  timer.OnTimer = [&] {
    ++ticks;
    tickAt = since.elapsed();
    // Disabling from inside the callback keeps this periodic timer at one tick.
    timer.SetEnabled(false);
  };
  since.start();
  timer.SetEnabled(true);
  QTest::qWait(120);
  ASSERT_EQ(ticks, 0);
  timer.SetEnabled(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 3000));
  // Restarted at about 120 ms, it is due near 120 + 200 = 320 ms.
  EXPECT_GE(tickAt, 315);

  QtTimer zero(0);
  int zeroTicks = 0;
  zero.OnTimer = [&] { ++zeroTicks; };
  zero.SetEnabled(true);
  QTest::qWait(50);
  EXPECT_EQ(zeroTicks, 0);
}

}  // namespace
