// The simulated controller at the far end of an in-memory serial port, on the
// hand-driven clock: what the program writes reaches the controller at once, and the
// controller's replies join the port's input when the clock reaches their time.
// Declare the clock and the port before the link: both must outlive it.
#pragma once

#include <memory>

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
  int64_t ResolutionUs() const override { return 1000; }  // the clock counts milliseconds
  void After(int64_t delayUs, std::function<void()> fn) override;
  void SendAt(int64_t atUs, const std::string& bytes) override;

  ManualClock& clock_;
  MemorySerialPort& port_;
  TSimController sim_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for entries left on the clock
};

}  // namespace kvxsim
