/*
 * Passes QTimer timeouts to OnTimer; enabled_ is kept apart from the running QTimer, so a timer
 * with interval 0 can be enabled yet silent.
 */
#include "platform/QtTimer.h"

QtTimer::QtTimer(int intervalMs, bool periodic) : interval_(intervalMs) {
  timer_.setSingleShot(!periodic);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // Cleared before the callback, so a handler may enable the one-shot again.
    if (timer_.isSingleShot()) enabled_ = false;
    if (OnTimer) OnTimer();
  });
}

void QtTimer::SetInterval(int ms) {
  interval_ = ms;
  if (enabled_) Restart();
}

void QtTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled_) Restart();
  else timer_.stop();
}

void QtTimer::SetPeriodic(bool periodic) { timer_.setSingleShot(!periodic); }

void QtTimer::Restart() {
  timer_.stop();
  if (interval_ > 0) timer_.start(interval_);
}
