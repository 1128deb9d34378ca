/*
 * Runs callbacks in due-time order on a clock moved by explicit calls, and builds a timer on top
 * of it. The queue, sorted by time and id, and the id index hold the same entries and must change
 * together. One loop does all the running: it sets the time and removes an entry before calling
 * it. A timer holds at most one entry, with id 0 for none.
 */
#include "platform/ManualClock.h"

#include <algorithm>

ManualClock::EntryId ManualClock::Schedule(int64_t atMs, std::function<void()> fn) {
  const EntryId id = nextId_++;
  queue_.emplace(Key{atMs, id}, std::move(fn));
  index_.emplace(id, atMs);
  return id;
}

void ManualClock::Cancel(EntryId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  // The queue key needs the due time as well as the id, hence the index lookup.
  queue_.erase(Key{it->second, id});
  index_.erase(it);
}

void ManualClock::RunDueUpTo(int64_t limitMs) {
  while (!queue_.empty()) {
    auto first = queue_.begin();
    if (first->first.first > limitMs) break;
    // Time never runs backwards: an entry scheduled in the past runs at the present.
    now_ = std::max(now_, first->first.first);
    // Moved out and removed before the call, since the callback may schedule or cancel entries;
    // the loop then looks up the front afresh.
    std::function<void()> fn = std::move(first->second);
    index_.erase(first->first.second);
    queue_.erase(first);
    if (fn) fn();
  }
}

void ManualClock::Advance(int64_t ms) {
  const int64_t target = now_ + std::max<int64_t>(ms, 0);
  RunDueUpTo(target);
  // Time reaches the target even with nothing due; max keeps a later time if a callback advanced
  // the clock itself.
  now_ = std::max(now_, target);
}

void ManualClock::RunPending() { RunDueUpTo(now_); }

bool ManualClock::RunNext() {
  if (queue_.empty()) return false;
  // With the clock at 100 and an overdue entry at 50, the limit is 100, so everything due by now
  // runs.
  RunDueUpTo(std::max(now_, queue_.begin()->first.first));
  return true;
}

std::optional<int64_t> ManualClock::NextDueMs() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

ManualTimer::ManualTimer(ManualClock& clock, int intervalMs, bool periodic)
    : clock_(clock), interval_(intervalMs), periodic_(periodic) {}

// The queued callback captures this, so it must not outlive the timer.
ManualTimer::~ManualTimer() { clock_.Cancel(entry_); }

void ManualTimer::SetInterval(int ms) {
  interval_ = ms;
  if (enabled_) Restart();
}

void ManualTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled_) {
    Restart();
  } else {
    clock_.Cancel(entry_);
    entry_ = 0;
  }
}

std::optional<int64_t> ManualTimer::NextTickMs() const {
  // dueMs_ keeps its old value after a cancel, so the entry id decides whether a tick is due.
  if (entry_ == 0) return std::nullopt;
  return dueMs_;
}

void ManualTimer::Restart() {
  clock_.Cancel(entry_);
  entry_ = 0;
  if (interval_ <= 0) return;
  dueMs_ = clock_.NowMs() + interval_;
  entry_ = clock_.Schedule(dueMs_, [this] { Tick(); });
}

void ManualTimer::Tick() {
  entry_ = 0;
  if (periodic_) {
    // The next tick is counted from this one, so a slow handler does not shift the beat.
    dueMs_ += interval_;
    entry_ = clock_.Schedule(dueMs_, [this] { Tick(); });
  } else {
    enabled_ = false;
  }
  // Called last: the next entry is already stored, so a handler that disables the timer cancels
  // it.
  if (OnTimer) OnTimer();
}
