// End to end: the engine on the Qt serial port opens a pseudo-terminal served by the
// simulated controller and runs whole scan cycles in both framings on the event loop.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "link/LinkFixture.h"
#include "link/ScanTable.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"
#include "sim/PtyServer.h"

namespace linktest {
namespace {

// Runs the event loop until done() holds after a routed reply, or the deadline passes.
bool WaitUntil(TRecordingReceiver& receiver, const std::function<bool()>& done, int deadlineMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  receiver.OnRouted = [&] {
    if (done()) loop.quit();
  };
  deadline.start(deadlineMs);
  loop.exec();
  receiver.OnRouted = nullptr;
  return done();
}

class PtyLink : public ::testing::TestWithParam<bool> {
 protected:
  PtyLink() : server(Config()) { receiver.Attach(&engine); }

  static kvxsim::TSimConfig Config() {
    kvxsim::TSimConfig config;
    config.Ascii = GetParam();
    return config;
  }

  TSharedState state;
  TFixedLinkSettings settings;
  kvxsim::TPtyServer server;
  QtSerialPort port;
  QtTimer timer2{1000, false};
  TRecordingReceiver receiver{state};
  TLinkEngine engine{state, port, timer2, settings, receiver};
};

TEST_P(PtyLink, ScanCyclesRunOverAPseudoTerminal) {
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;
  settings.Ascii = GetParam();
  receiver.BlockEnds = true;
  TLineSettings line;
  line.Baud = 9600;
  line.Parity = TParity::None;
  line.DataBits = 8;
  ASSERT_TRUE(receiver.Connect(server.SlavePath(), line));
  receiver.FirstTick();

  // Version, the first cycle through parameters and calibration, then monitor cycles.
  std::vector<int32_t> expected{73};
  for (int s = 0; s <= 6; ++s) expected.push_back(s);
  for (int s = 12; s <= 53; ++s) expected.push_back(s);
  for (int cycle = 0; cycle < 20; ++cycle) {
    for (int s = 0; s <= 6; ++s) expected.push_back(s);
  }
  ASSERT_TRUE(WaitUntil(receiver, [&] { return receiver.Routed.size() >= expected.size(); },
                        20000))
      << "replies handled: " << receiver.Routed.size();
  receiver.Disconnect();

  auto steps = receiver.RoutedSteps();
  steps.resize(expected.size());
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(receiver.Version, "1.40");
  EXPECT_EQ(state.Link.LinkState, LinkStateOk);
  EXPECT_TRUE(receiver.EscapedErrors.empty());
  EXPECT_TRUE(receiver.PortError.empty()) << receiver.PortError;

  const auto& requests = server.Sim().Requests();
  ASSERT_GE(requests.size(), expected.size());
  TSharedState plain;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(requests[i].Addressed) << i;
    EXPECT_EQ(requests[i].Register, ScanTableEntry(expected[i], plain).Register) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Framings, PtyLink, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Ascii" : "Rtu"; });

}  // namespace
}  // namespace linktest
