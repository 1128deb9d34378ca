// The byte stream the simulated controller sits on: bytes from the master come in
// through TSimController::Receive; replies go out through Send at times the controller
// chooses with After. Implemented on the hand-driven clock (MemoryLink.h) and on a
// pseudo-terminal with the Qt event loop (PtyServer.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kvxsim {

class ISimTransport {
 public:
  virtual ~ISimTransport() = default;
  virtual int64_t NowUs() const = 0;
  // Runs fn delayUs from now on the same thread; 0 runs it after the current event.
  // Callbacks due at the same time run in the order they were asked for.
  virtual void After(int64_t delayUs, std::function<void()> fn) = 0;
  virtual void Send(const std::string& bytes) = 0;  // the bytes reach the master now
};

}  // namespace kvxsim
