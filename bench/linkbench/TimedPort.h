// A serial port that times what passes through it: the last byte read, each request
// handed over, and from the one to the other the program's turnaround. It sits between
// the engine and the real port and forwards every call and event unchanged.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/SerialPort.h"

class TTimedPort : public ISerialPort, private ISerialPortEvents {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TTimedPort(ISerialPort& inner);
  ~TTimedPort() override { inner_.SetEvents(nullptr); }

  void SetEvents(ISerialPortEvents* events) override;
  void Open(const std::string& device, const TLineSettings& settings) override {
    inner_.Open(device, settings);
  }
  void Close() override { inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void PutString(const std::string& bytes) override;
  int InBuffUsed() const override { return inner_.InBuffUsed(); }
  uint8_t GetChar() override;
  int GetChars(uint8_t* out, int max) override;
  void FlushInBuffer() override { inner_.FlushInBuffer(); }
  uint16_t AddTimerTrigger() override { return inner_.AddTimerTrigger(); }
  void SetTimerTrigger(uint16_t handle, int ticks, bool activate) override {
    inner_.SetTimerTrigger(handle, ticks, activate);
  }

  // Turnarounds in nanoseconds: requests handed over while handling received bytes,
  // measured from the last byte read.
  const std::vector<int64_t>& Turnarounds() const { return turnarounds_; }
  // Round trips in nanoseconds: from a request handed over to the last byte read before
  // the next one, for the requests whose reply was read.
  const std::vector<int64_t>& RoundTrips() const { return roundTrips_; }
  uint64_t Requests() const { return requests_; }
  uint64_t TimerExpiries() const { return timerExpiries_; }
  uint64_t BytesOut() const { return bytesOut_; }
  uint64_t BytesIn() const { return bytesIn_; }
  Clock::time_point LastRead() const { return lastRead_; }

  // One request and the bytes read after it, for tracing.
  struct TExchange {
    Clock::time_point Put{}, FirstRead{}, LastRead{};
    uint64_t Out = 0, In = 0;
  };
  // Keeps the exchanges of the next n requests.
  void Trace(size_t n) { traceLeft_ = n; }
  const std::vector<TExchange>& Exchanges() const { return exchanges_; }

  // The clock and the counters as they stood just before a request was handed over.
  struct TMark {
    Clock::time_point At{};
    uint64_t BytesOut = 0, BytesIn = 0, Requests = 0, TimerExpiries = 0;
    size_t Turnarounds = 0;
  };
  // Takes a mark just before the next request is handed over. A flag and a copy of the
  // counters, not a callback: a pass may be one request long, and the bench should add
  // as little as it can to the cost it measures.
  void MarkNextPut() { markNextPut_ = true; }
  const TMark& Mark() const { return mark_; }

 private:
  void OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) override;
  void OnPortClose() override;
  void OnPortError(const std::string& message) override;

  ISerialPort& inner_;
  ISerialPortEvents* events_ = nullptr;
  bool inDataEvent_ = false;
  bool readInEvent_ = false;
  Clock::time_point lastRead_{};
  Clock::time_point lastPut_{};
  bool readSincePut_ = false;
  std::vector<int64_t> roundTrips_;
  std::vector<int64_t> turnarounds_;
  uint64_t requests_ = 0;
  uint64_t timerExpiries_ = 0;
  uint64_t bytesOut_ = 0;
  uint64_t bytesIn_ = 0;
  size_t traceLeft_ = 0;
  bool tracing_ = false;
  std::vector<TExchange> exchanges_;
  bool markNextPut_ = false;
  TMark mark_;
};
