// A window timer on the Qt event loop. Same rules as ManualTimer: periodic or one-shot,
// enabling or changing the interval of an enabled timer starts a full interval, an
// interval of 0 or less never ticks (a zero QTimer would fire on every loop pass).
#pragma once

#include <QTimer>

#include "platform/Timer.h"

class QtTimer : public ITimer {
 public:
  explicit QtTimer(int intervalMs = 1000, bool periodic = true);

  void SetInterval(int ms) override;
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }

  void SetPeriodic(bool periodic);
  bool Periodic() const { return !timer_.isSingleShot(); }

 private:
  void Restart();

  QTimer timer_;
  int interval_;
  bool enabled_ = false;
};
