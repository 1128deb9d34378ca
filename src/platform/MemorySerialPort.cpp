/*
 * Keeps received bytes in a queue and turns Receive, Fail and armed timers into clock entries that
 * later call the event receiver. Open and CloseQuietly both advance session_, and a callback
 * compares the number it captured with the current one, so work queued before a close cannot reach
 * a port opened again afterwards. Timers belong to one opening: closing forgets their handles, so
 * they must be added again after Open.
 */
#include "platform/MemorySerialPort.h"

#include <algorithm>
#include <utility>

MemorySerialPort::MemorySerialPort(ManualClock& clock) : clock_(clock) {}

MemorySerialPort::~MemorySerialPort() { CloseQuietly(); }

void MemorySerialPort::Open(const std::string& device, const TLineSettings& settings) {
  if (open_) throw EPortError("port already open: " + device);
  if (failNextOpen_) {
    // The stored message is taken out and the slot cleared before the throw, so only one Open
    // fails and a retry can succeed.
    std::string message = std::move(*failNextOpen_);
    failNextOpen_.reset();
    throw EPortError(message);
  }
  lastDevice_ = device;
  lastSettings_ = settings;
  input_.clear();
  open_ = true;
  ++session_;
  ++openCount_;
}

void MemorySerialPort::CloseQuietly() {
  if (!open_) return;
  open_ = false;
  ++session_;
  // The destructor relies on this too: timer callbacks capture a plain this and, unlike posted
  // events, do not check that the port still exists.
  for (auto& [handle, timer] : timers_) clock_.Cancel(timer.entry);
  timers_.clear();
  input_.clear();
}

void MemorySerialPort::Close() {
  if (!open_) return;
  CloseQuietly();
  ++closeCount_;
  if (events_) events_->OnPortClose();
}

void MemorySerialPort::PutString(const std::string& bytes) {
  if (!open_) throw EPortError("port not open");
  bytesWritten_ += bytes.size();
  if (OnWrite) OnWrite(bytes);
}

uint8_t MemorySerialPort::GetChar() {
  if (input_.empty()) return 0;
  const uint8_t c = input_.front();
  input_.pop_front();
  return c;
}

uint16_t MemorySerialPort::AddTimerTrigger() {
  if (!open_) throw EPortError("port not open");
  const uint16_t handle = nextHandle_;
  nextHandle_ = static_cast<uint16_t>(nextHandle_ + 1);
  // Handles run from 1 to 65535 and wrap to 1; 0 is what data events pass as their handle.
  if (nextHandle_ == 0) nextHandle_ = 1;
  timers_[handle] = TimerTrigger{};
  return handle;
}

void MemorySerialPort::SetTimerTrigger(uint16_t handle, int ticks, bool activate) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  TimerTrigger& timer = it->second;
  clock_.Cancel(timer.entry);
  timer.entry = 0;
  if (!activate) return;
  timer.dueMs = clock_.NowMs() + static_cast<int64_t>(std::max(ticks, 0)) * TimerTickMs;
  const uint64_t session = session_;
  timer.entry = clock_.Schedule(timer.dueMs, [this, handle, session] {
    if (session == session_) ExpireTimer(handle);
  });
}

void MemorySerialPort::ExpireTimer(uint16_t handle) {
  auto it = timers_.find(handle);
  if (it == timers_.end()) return;
  // Cleared before the event is raised, so a handler can arm the same trigger again without its
  // new entry being lost.
  it->second.entry = 0;  // a timer trigger fires once per arming
  if (events_) events_->OnTrigger(TriggerTimer, handle, 0);
}

std::optional<int64_t> MemorySerialPort::TimerTriggerDueMs(uint16_t handle) const {
  auto it = timers_.find(handle);
  if (it == timers_.end() || it->second.entry == 0) return std::nullopt;
  return it->second.dueMs;
}

void MemorySerialPort::PostForSession(std::function<void()> fn) {
  const uint64_t session = session_;
  std::weak_ptr<char> alive = alive_;
  clock_.Post([this, alive, session, fn = std::move(fn)] {
    if (!alive.expired() && session == session_ && open_) fn();
  });
}

void MemorySerialPort::Receive(const std::string& bytes) {
  if (!open_ || bytes.empty()) return;
  input_.insert(input_.end(), bytes.begin(), bytes.end());
  PostForSession([this] { DeliverDataAvailable(); });
}

void MemorySerialPort::DeliverDataAvailable() {
  // After Receive("ab") and Receive("c") the first event reports 3 bytes; if its handler reads
  // them all, the second ends here.
  if (input_.empty()) return;
  const auto waiting = static_cast<uint16_t>(std::min<size_t>(input_.size(), 0xFFFF));
  if (events_) events_->OnTrigger(TriggerAvail, 0, waiting);
}

void MemorySerialPort::FailNextOpen(const std::string& message) { failNextOpen_ = message; }

void MemorySerialPort::Fail(const std::string& message) {
  PostForSession([this, message] {
    Close();
    if (events_) events_->OnPortError(message);
  });
}
