#include "TimedPort.h"

TTimedPort::TTimedPort(ISerialPort& inner) : inner_(inner) {
  // Room for the times of a long run, as the plain masters beside it reserve theirs.
  roundTrips_.reserve(1 << 20);
  turnarounds_.reserve(1 << 20);
}

void TTimedPort::SetEvents(ISerialPortEvents* events) {
  events_ = events;
  inner_.SetEvents(events ? this : nullptr);
}

void TTimedPort::PutString(const std::string& bytes) {
  const auto now = Clock::now();
  if (markNextPut_) {
    markNextPut_ = false;
    mark_ = {now, bytesOut_, bytesIn_, requests_, timerExpiries_, turnarounds_.size()};
  }
  if (inDataEvent_ && readInEvent_) {
    turnarounds_.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastRead_).count());
  }
  if (requests_ > 0 && readSincePut_) {
    roundTrips_.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(lastRead_ - lastPut_).count());
  }
  lastPut_ = now;
  readSincePut_ = false;
  ++requests_;
  bytesOut_ += bytes.size();
  tracing_ = traceLeft_ > 0;
  if (tracing_) {
    --traceLeft_;
    exchanges_.push_back({now, {}, {}, bytes.size(), 0});
  }
  inner_.PutString(bytes);
}

uint8_t TTimedPort::GetChar() {
  const uint8_t c = inner_.GetChar();
  // The clock only for the last byte waiting: it is the one the times are taken from,
  // and the bench should add as little as it can to the cost it measures.
  if (tracing_ || inner_.InBuffUsed() == 0) lastRead_ = Clock::now();
  readInEvent_ = true;
  readSincePut_ = true;
  ++bytesIn_;
  if (tracing_) {
    TExchange& e = exchanges_.back();
    if (e.In++ == 0) e.FirstRead = lastRead_;
    e.LastRead = lastRead_;
  }
  return c;
}

int TTimedPort::GetChars(uint8_t* out, int max) {
  if (tracing_) {  // byte by byte, for the times of the first and last
    int n = 0;
    while (n < max && InBuffUsed() > 0) out[n++] = GetChar();
    return n;
  }
  const int n = inner_.GetChars(out, max);
  if (n <= 0) return n;
  if (inner_.InBuffUsed() == 0) lastRead_ = Clock::now();
  readInEvent_ = true;
  readSincePut_ = true;
  bytesIn_ += static_cast<uint64_t>(n);
  return n;
}

void TTimedPort::OnTrigger(uint16_t Msg, uint16_t TriggerHandle, uint16_t Data) {
  const bool data = Msg == TriggerAvail;
  if (Msg == TriggerTimer) ++timerExpiries_;
  inDataEvent_ = data;
  readInEvent_ = false;
  if (events_) events_->OnTrigger(Msg, TriggerHandle, Data);
  inDataEvent_ = false;
}

void TTimedPort::OnPortClose() {
  if (events_) events_->OnPortClose();
}

void TTimedPort::OnPortError(const std::string& message) {
  if (events_) events_->OnPortError(message);
}
