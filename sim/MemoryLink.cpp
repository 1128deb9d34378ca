#include "sim/MemoryLink.h"

#include <algorithm>
#include <utility>

namespace kvxsim {

TMemoryLink::TMemoryLink(ManualClock& clock, MemorySerialPort& port, TSimConfig config,
                         TSimModel model)
    : clock_(clock), port_(port), sim_(*this, config, model) {
  port_.OnWrite = [this](const std::string& bytes) { sim_.Receive(bytes); };
}

TMemoryLink::~TMemoryLink() { port_.OnWrite = nullptr; }

int64_t TMemoryLink::NowUs() const { return clock_.NowMs() * 1000; }

// The clock counts whole milliseconds: a time between two ticks is served at the later.
void TMemoryLink::After(int64_t delayUs, std::function<void()> fn) {
  clock_.ScheduleIn((delayUs + 999) / 1000, std::move(fn));
}

// Even bytes due now wait for the clock, so that a reply never lands inside the
// program's own write.
void TMemoryLink::SendAt(int64_t atUs, const std::string& bytes) {
  const int64_t delayUs = std::max<int64_t>(0, atUs - NowUs());
  std::weak_ptr<bool> alive = alive_;
  After(delayUs, [this, alive, bytes] {
    if (!alive.expired()) port_.Receive(bytes);
  });
}

}  // namespace kvxsim
