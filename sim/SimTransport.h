// The byte stream the simulated controller sits on: bytes from the master come in
// through TSimController::Receive; replies go out through SendAt at the times the
// controller computes, and its other work waits with After. Implemented on the
// hand-driven clock (MemoryLink.h) and on a pseudo-terminal (PtyServer.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kvxsim {

class ISimTransport {
 public:
  virtual ~ISimTransport() = default;
  virtual int64_t NowUs() const = 0;
  // The step of this transport's clock: a time between two steps is served at the later
  // one, so reply bytes due within one step may as well leave together.
  virtual int64_t ResolutionUs() const = 0;
  // Runs fn delayUs from now on the same thread; 0 runs it after the current event.
  // Callbacks due at the same time run in the order they were asked for.
  virtual void After(int64_t delayUs, std::function<void()> fn) = 0;
  // The bytes reach the master at atUs, or as soon as may be when that has passed;
  // never ahead of bytes given earlier.
  virtual void SendAt(int64_t atUs, const std::string& bytes) = 0;
};

}  // namespace kvxsim
