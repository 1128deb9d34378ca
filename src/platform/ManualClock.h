// A hand-driven clock for deterministic tests: callbacks are scheduled at a time in
// milliseconds and run only when the test advances the clock, in time order (entries due
// at the same time run in the order they were scheduled). Posting runs a callback at the
// current time, like a queued event of the message loop. Single-threaded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/Timer.h"

class ManualClock {
 public:
  using EntryId = uint64_t;  // never 0

  ManualClock() = default;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  int64_t NowMs() const { return now_; }

  // Runs fn when the clock reaches atMs; a time already past runs at the next
  // RunPending/Advance, ahead of later entries.
  EntryId Schedule(int64_t atMs, std::function<void()> fn);
  EntryId ScheduleIn(int64_t delayMs, std::function<void()> fn) {
    return Schedule(now_ + delayMs, std::move(fn));
  }
  EntryId Post(std::function<void()> fn) { return Schedule(now_, std::move(fn)); }

  // Cancels an entry that has not run yet; unknown or finished ids are ignored.
  void Cancel(EntryId id);
  bool IsPending(EntryId id) const { return index_.count(id) != 0; }

  // Moves time forward by ms, running every entry that falls due on the way, in time
  // order, with the clock set to each entry's time while it runs; entries scheduled while
  // running run too when they fall due within the span.
  void Advance(int64_t ms);
  // Runs everything due now, including entries posted while running.
  void RunPending();
  // Advances to the next pending entry and runs everything due then; false when idle.
  bool RunNext();

  size_t PendingCount() const { return queue_.size(); }
  std::optional<int64_t> NextDueMs() const;

 private:
  using Key = std::pair<int64_t, EntryId>;  // due time, then scheduling order
  void RunDueUpTo(int64_t limitMs);

  int64_t now_ = 0;
  EntryId nextId_ = 1;
  std::map<Key, std::function<void()>> queue_;
  std::unordered_map<EntryId, int64_t> index_;  // id -> due time
};

// A window timer on the hand-driven clock. Periodic timers tick every interval while
// enabled; a one-shot timer disables itself before its tick. Enabling (also when already
// enabled) and changing the interval of an enabled timer start a full interval from now.
// An interval of 0 or less never ticks. The clock must outlive the timer.
class ManualTimer : public ITimer {
 public:
  explicit ManualTimer(ManualClock& clock, int intervalMs = 1000, bool periodic = true);
  ~ManualTimer() override;

  void SetInterval(int ms) override;
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return enabled_; }

  void SetPeriodic(bool periodic) { periodic_ = periodic; }
  bool Periodic() const { return periodic_; }
  // Time of the next tick, if one is due.
  std::optional<int64_t> NextTickMs() const;

 private:
  void Restart();
  void Tick();

  ManualClock& clock_;
  int interval_;
  bool periodic_;
  bool enabled_ = false;
  ManualClock::EntryId entry_ = 0;
  int64_t dueMs_ = 0;
};
