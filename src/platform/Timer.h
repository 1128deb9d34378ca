// A window timer: an interval in milliseconds, enabled or not, and a tick callback.
// QtTimer.h runs it on the event loop; ManualClock.h runs it on a hand-driven clock.
#pragma once

#include <functional>

class ITimer {
 public:
  virtual ~ITimer() = default;
  virtual void SetInterval(int ms) = 0;
  virtual int Interval() const = 0;
  // Enabling (also re-enabling) starts a full interval from now.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;

  std::function<void()> OnTimer;
};
