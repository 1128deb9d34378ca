// The master side of the pseudo-terminal on a thread of its own, so that the line's
// timing does not hang on the event loop or its millisecond timers: reads are stamped
// with the time the bytes came in, scheduled bytes are written when they fall due
// (those overdue together) and timers fire when due. The thread sleeps in ppoll with
// a timer slack of one nanosecond instead of the default 50 us. Times are
// CLOCK_MONOTONIC nanoseconds.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace kvxsim {

class TPtyLine {
 public:
  // Runs on the line's thread with the bytes read and the time they were seen.
  using ReadHandler = std::function<void(std::string bytes, int64_t stampNs)>;

  static int64_t NowNs();

  // Serves fd (non-blocking; it stays the caller's and must outlive the line) until
  // destroyed. False from Ok() when the thread's wake-up descriptor cannot be made.
  TPtyLine(int fd, ReadHandler onRead);
  ~TPtyLine();
  TPtyLine(const TPtyLine&) = delete;
  TPtyLine& operator=(const TPtyLine&) = delete;

  bool Ok() const { return wake_ >= 0; }

  // Writes the bytes at atNs, after every byte given before; bytes already due go out
  // at once from the calling thread when nothing is waiting ahead of them.
  void WriteAt(int64_t atNs, std::string bytes);
  // Runs fn on the line's thread at atNs; entries due at the same time run in the order
  // they were given. Entries still pending when the line is destroyed are dropped.
  void At(int64_t atNs, std::function<void()> fn);

  static constexpr int64_t PauseAfterErrorNs = 50'000'000;

 private:
  struct TPending {
    int64_t AtNs;
    std::string Bytes;
  };

  void Run();
  void WakeLocked();
  void FlushDueLocked(int64_t nowNs);
  bool ReadAll(std::string& bytes);  // false on an error other than "nothing more yet"

  const int fd_;
  const ReadHandler onRead_;
  int wake_ = -1;  // eventfd: new work or stop

  std::mutex mutex_;  // guards the fields below and every write to fd_
  std::deque<TPending> out_;
  bool blocked_ = false;  // the master took only part of the due bytes: wait until writable
  std::multimap<int64_t, std::function<void()>> timers_;
  bool stop_ = false;

  std::thread thread_;  // last: starts once the rest is in place
};

}  // namespace kvxsim
