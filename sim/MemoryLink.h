// The simulated controller at the far end of an in-memory serial port, on the
// hand-driven clock: what the program writes reaches the controller at once, and the
// controller's replies join the port's input when the clock reaches their time.
// Declare the clock and the port before the link: both must outlive it.
#pragma once

#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "sim/SimController.h"

namespace kvxsim {

class TMemoryLink : private ISimTransport {
 public:
  TMemoryLink(ManualClock& clock, MemorySerialPort& port, TSimConfig config = {},
              TSimModel model = {});
  ~TMemoryLink() override;
  TMemoryLink(const TMemoryLink&) = delete;
  TMemoryLink& operator=(const TMemoryLink&) = delete;

  TSimController& Sim() { return sim_; }
  TSimRegisters& Registers() { return sim_.Registers(); }

 private:
  int64_t NowUs() const override;
  void After(int64_t delayUs, std::function<void()> fn) override;
  void Send(const std::string& bytes) override;

  ManualClock& clock_;
  MemorySerialPort& port_;
  TSimController sim_;
};

}  // namespace kvxsim
