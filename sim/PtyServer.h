// The simulated controller on a pseudo-terminal, served on the Qt event loop: the
// program (or a test) opens the slave device as it would a serial adapter. The server
// keeps its own descriptor of the slave open so that the master never sees a hang-up
// while no client has the device open.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "sim/SimController.h"

namespace kvxsim {

class TPtyServer : private ISimTransport {
 public:
  explicit TPtyServer(TSimConfig config = {}, TSimModel model = {});
  ~TPtyServer() override;
  TPtyServer(const TPtyServer&) = delete;
  TPtyServer& operator=(const TPtyServer&) = delete;

  // Creates the pty pair, puts the slave in raw mode, discards anything left in it and
  // starts serving. False with a message in *error when the pty cannot be made.
  bool Start(std::string* error = nullptr);
  void Stop();
  bool Running() const { return master_ >= 0; }
  const std::string& SlavePath() const { return slavePath_; }

  TSimController& Sim() { return sim_; }

 private:
  int64_t NowUs() const override;
  void After(int64_t delayUs, std::function<void()> fn) override;
  void Send(const std::string& bytes) override;

  void OnReadable();
  void FlushOutput();

  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::string pendingOut_;  // reply bytes the master could not take yet
  QObject context_;         // owns the notifiers and scopes the timers to this server
  std::unique_ptr<QSocketNotifier> readable_;
  std::unique_ptr<QSocketNotifier> writable_;
  QElapsedTimer clock_;
  TSimController sim_;
};

}  // namespace kvxsim
