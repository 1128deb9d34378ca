#include "sim/PtyLine.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

namespace kvxsim {

namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();

// A sleep long enough for the CPU to go idle overshoots by up to some 0.1 ms (on a
// virtual CPU), one of a few microseconds by a fifth of that: sleep to a little ahead of
// the deadline, then close in with short sleeps. Never early, and never a spin; but each
// step is a wake-up, so it is spent only where the master acts on the time.
constexpr int64_t ApproachNs = 200'000;
constexpr int64_t CloseInNs = 60'000;
constexpr int64_t FinalStepNs = 10'000;

int64_t SleepBefore(int64_t remainingNs) {
  if (remainingNs > ApproachNs) return remainingNs - ApproachNs;
  if (remainingNs > CloseInNs) return remainingNs - CloseInNs;
  return std::min(remainingNs, FinalStepNs);
}

}  // namespace

int64_t TPtyLine::NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

TPtyLine::TPtyLine(int fd, ReadHandler onRead)
    : fd_(fd), onRead_(std::move(onRead)), wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (wake_ >= 0) thread_ = std::thread([this] { Run(); });
}

TPtyLine::~TPtyLine() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    WakeLocked();
  }
  if (thread_.joinable()) thread_.join();
  if (wake_ >= 0) ::close(wake_);
}

void TPtyLine::WakeLocked() {
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
}

void TPtyLine::WriteAt(int64_t atNs, std::string bytes) {
  if (bytes.empty()) return;
  std::lock_guard lock(mutex_);
  out_.push_back({atNs, std::move(bytes)});
  if (out_.size() > 1 || blocked_) return;  // the thread already waits for what is ahead
  const int64_t now = NowNs();
  if (atNs <= now) {
    FlushDueLocked(now);
    if (!blocked_) return;
  }
  WakeLocked();  // a new deadline, or the master is full and the thread must wait for it
}

void TPtyLine::At(int64_t atNs, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  const auto it = timers_.emplace(atNs, std::move(fn));  // after equal keys: keeps the order
  if (it == timers_.begin()) WakeLocked();
}

// Everything due leaves in one write; what the master cannot take stays in front.
void TPtyLine::FlushDueLocked(int64_t nowNs) {
  std::string due;
  while (!out_.empty() && out_.front().AtNs <= nowNs) {
    due += out_.front().Bytes;
    out_.pop_front();
  }
  size_t done = 0;
  while (done < due.size()) {
    const ssize_t n = ::write(fd_, due.data() + done, due.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      out_.clear();  // the line is gone: nothing queued can reach anyone
      return;
    }
    out_.push_front({nowNs, due.substr(done)});
    blocked_ = true;
    return;
  }
}

bool TPtyLine::ReadAll(std::string& bytes) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

void TPtyLine::Run() {
  // Signals belong to the program's main thread.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);

  int64_t pausedUntil = 0;  // after a read error (no reader on the slave side): rest a while
  std::vector<std::function<void()>> fire;
  for (;;) {
    int64_t deadline = Never;
    bool closeIn = false;
    bool wantWritable = false;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      const int64_t now = NowNs();
      while (!timers_.empty() && timers_.begin()->first <= now) {
        fire.push_back(std::move(timers_.begin()->second));
        timers_.erase(timers_.begin());
      }
      const bool paused = now < pausedUntil;
      if (!blocked_ && !paused) FlushDueLocked(now);
      if (!timers_.empty()) deadline = timers_.begin()->first;
      if (!blocked_ && !out_.empty() && out_.front().AtNs <= deadline) {
        deadline = out_.front().AtNs;
        // The last byte queued ends the reply (so far): the master answers it at once.
        // The bytes before it leave within a wake-up's overshoot of their time.
        closeIn = out_.size() == 1;
      }
      if (paused && pausedUntil < deadline) {
        deadline = pausedUntil;
        closeIn = false;
      }
      wantWritable = blocked_;
    }
    for (auto& fn : fire) fn();
    fire.clear();

    const bool paused = NowNs() < pausedUntil;
    pollfd fds[2] = {{wake_, POLLIN, 0},
                     {paused ? -1 : fd_, static_cast<short>(POLLIN | (wantWritable ? POLLOUT : 0)), 0}};
    timespec timeout{};
    timespec* wait = nullptr;
    if (deadline != Never) {
      const int64_t remaining = std::max<int64_t>(0, deadline - NowNs());
      const int64_t ns = closeIn ? SleepBefore(remaining) : remaining;
      timeout.tv_sec = ns / 1'000'000'000;
      timeout.tv_nsec = ns % 1'000'000'000;
      wait = &timeout;
    }
    if (::ppoll(fds, 2, wait, nullptr) <= 0) continue;  // timeout or EINTR: see what is due
    const int64_t stamp = NowNs();

    if (fds[0].revents & POLLIN) {
      uint64_t count = 0;
      [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
    }
    if (fds[1].revents & POLLOUT) {
      std::lock_guard lock(mutex_);
      blocked_ = false;
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      std::string bytes;
      const bool ok = ReadAll(bytes);
      // A hang-up with nothing to read would wake the poll at once, over and over.
      const bool hungUp = !(fds[1].revents & POLLIN) && bytes.empty();
      if (!ok || hungUp) pausedUntil = stamp + PauseAfterErrorNs;
      if (!bytes.empty()) onRead_(std::move(bytes), stamp);
    }
  }
}

}  // namespace kvxsim
