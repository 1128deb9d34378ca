// The simulated controller on a pseudo-terminal: the program (or a test) opens the
// slave device as it would a serial adapter. The controller and its registers live on
// the Qt event loop of the thread that made the server; the master's reads and writes
// and the pacing timers run on a line thread (PtyLine.h) that only stamps, schedules
// and posts, so paced bytes leave at their exact times. The server keeps its own
// descriptor of the slave open so that the master never sees a hang-up while no client
// has the device open.
#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <string>

#include "sim/SimController.h"

namespace kvxsim {

class TPtyLine;

class TPtyServer : private ISimTransport {
 public:
  explicit TPtyServer(TSimConfig config = {}, TSimModel model = {});
  ~TPtyServer() override;
  TPtyServer(const TPtyServer&) = delete;
  TPtyServer& operator=(const TPtyServer&) = delete;

  // Creates the pty pair, puts the slave in raw mode, discards anything left in it and
  // starts serving. False with a message in *error when the pty cannot be made.
  bool Start(std::string* error = nullptr);
  // Stops serving; replies and timers still pending are dropped.
  void Stop();
  bool Running() const { return master_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }

  TSimController& Sim() { return sim_; }

 private:
  int64_t NowUs() const override;
  int64_t ResolutionUs() const override { return 1; }
  void After(int64_t delayUs, std::function<void()> fn) override;
  void SendAt(int64_t atUs, const std::string& bytes) override;

  // Runs fn on the event loop unless the session it belongs to has ended meanwhile.
  void Post(uint64_t session, std::function<void()> fn);

  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  uint64_t session_ = 0;  // counts Stop calls; touched on the event loop only
  const int64_t epochNs_;  // NowUs counts from here
  QObject context_;        // receives the posted work and scopes it to this server
  TSimController sim_;
  std::unique_ptr<TPtyLine> line_;
};

}  // namespace kvxsim
