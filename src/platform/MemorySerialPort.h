// A serial port in memory on the hand-driven clock, for tests and the simulated
// controller. The far end of the line is a pair of hooks: OnWrite receives every byte
// string the program sends, Receive is how the far end sends bytes back. Received bytes
// and timer expiries reach the program as events posted on the clock, so they arrive only
// when the test runs the clock, one at a time, as on the message loop.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ManualClock.h"
#include "platform/SerialPort.h"

class MemorySerialPort : public ISerialPort {
 public:
  explicit MemorySerialPort(ManualClock& clock);
  // Releases the port without raising events (the receiver may already be gone).
  ~MemorySerialPort() override;

  void SetEvents(ISerialPortEvents* events) override { events_ = events; }
  void Open(const std::string& device, const TLineSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return open_; }

  // Hands the bytes to OnWrite at once; throws EPortError when the port is not open.
  void PutString(const std::string& bytes) override;
  int InBuffUsed() const override { return static_cast<int>(input_.size()); }
  uint8_t GetChar() override;
  void FlushInBuffer() override { input_.clear(); }

  // Throws EPortError when the port is not open.
  uint16_t AddTimerTrigger() override;
  // Unknown handles and a closed port are ignored.
  void SetTimerTrigger(uint16_t handle, int ticks, bool activate) override;

  // --- the far end of the line ---
  std::function<void(const std::string&)> OnWrite;
  // Bytes from the far end: they join the input buffer now, and a data-available event
  // is posted at the current time (Data = the bytes waiting when it is delivered; no
  // event when none wait by then). Bytes sent to a closed port are lost.
  void Receive(const std::string& bytes);

  // --- test hooks ---
  // The next Open throws EPortError with this message and leaves the port closed.
  void FailNextOpen(const std::string& message = "cannot open port");
  // The device vanishes: posted like a port event; when delivered on an open port, the
  // port closes (OnPortClose), then OnPortError(message) is raised once.
  void Fail(const std::string& message);

  const std::string& LastDevice() const { return lastDevice_; }
  const TLineSettings& LastSettings() const { return lastSettings_; }
  int OpenCount() const { return openCount_; }    // successful opens
  int CloseCount() const { return closeCount_; }  // closes of an open port
  uint64_t BytesWritten() const { return bytesWritten_; }
  // When the trigger will expire, if it is armed.
  std::optional<int64_t> TimerTriggerDueMs(uint16_t handle) const;
  bool TimerTriggerArmed(uint16_t handle) const { return TimerTriggerDueMs(handle).has_value(); }

 private:
  struct TimerTrigger {
    ManualClock::EntryId entry = 0;  // 0 while stopped
    int64_t dueMs = 0;
  };

  void CloseQuietly();
  // Posts fn for the current session of the port; it is dropped if the port has been
  // closed (or closed and opened again) by the time it would run.
  void PostForSession(std::function<void()> fn);
  void DeliverDataAvailable();
  void ExpireTimer(uint16_t handle);

  ManualClock& clock_;
  // Posted events hold a weak reference, so a port destroyed with events pending is safe.
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
  ISerialPortEvents* events_ = nullptr;
  bool open_ = false;
  uint64_t session_ = 0;  // incremented by every open and close
  std::deque<uint8_t> input_;
  std::map<uint16_t, TimerTrigger> timers_;
  uint16_t nextHandle_ = 1;

  std::optional<std::string> failNextOpen_;
  std::string lastDevice_;
  TLineSettings lastSettings_;
  int openCount_ = 0;
  int closeCount_ = 0;
  uint64_t bytesWritten_ = 0;
};
