// The paced schedule the controller hands to a transport whose clock counts
// microseconds (as on the pseudo-terminal): every reply byte at its own exact time,
// nothing rounded to a millisecond, and a request timed from when its bytes came in
// rather than from when they were handled.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SimFixture.h"
#include "sim/SimCodec.h"
#include "sim/SimController.h"

namespace kvxsim::test {
namespace {

// Keeps what the controller asks for; the test runs the callbacks by hand.
class RecordingTransport : public ISimTransport {
 public:
  int64_t NowUs() const override { return now; }
  int64_t ResolutionUs() const override { return 1; }
  void After(int64_t delayUs, std::function<void()> fn) override {
    timers.emplace(now + delayUs, std::move(fn));
  }
  void SendAt(int64_t atUs, const std::string& bytes) override { sends.push_back({atUs, bytes}); }

  // Moves the clock to each callback's time and runs it, until none is left.
  void RunAll() {
    while (!timers.empty()) {
      auto entry = timers.extract(timers.begin());
      now = std::max(now, entry.key());
      entry.mapped()();
    }
  }
  std::string BytesSent() const {
    std::string all;
    for (const auto& s : sends) all += s.second;
    return all;
  }

  int64_t now = 0;
  std::multimap<int64_t, std::function<void()>> timers;
  std::vector<std::pair<int64_t, std::string>> sends;
};

TSimConfig Paced(bool ascii, int baud) {
  TSimConfig config;
  config.Ascii = ascii;
  config.PaceBaud = baud;
  return config;
}

TSimModel Steady() {
  TSimModel model;
  model.Drift = false;
  return model;
}

int64_t CharTimesUs(int64_t chars, int baud) { return chars * 10 * 1000000 / baud; }

TEST(SimSchedule, EachReplyByteAtItsExactTime) {
  struct Case {
    bool ascii;
    int baud;
    std::string request;
  };
  const Case cases[] = {
      {false, 9600, HexBytes("01 03 47 00 00 08 50 B8")},
      {true, 9600, Crlf(":010347F10001C3")},
      {false, 19200, HexBytes("01 03 47 F1 00 01 C1 4D")},
      {false, 115200, HexBytes("01 03 47 00 00 08 50 B8")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.baud) + (c.ascii ? " ascii" : " rtu"));
    RecordingTransport line;
    TSimController sim(line, Paced(c.ascii, c.baud), Steady());
    line.now = 5000;
    sim.Receive(c.request);
    const int64_t arrival = 5000 + CharTimesUs(static_cast<int64_t>(c.request.size()), c.baud);
    ASSERT_EQ(line.timers.size(), 1u);
    EXPECT_EQ(line.timers.begin()->first, arrival);
    line.RunAll();
    ASSERT_EQ(sim.Requests().size(), 1u);
    EXPECT_EQ(sim.Requests()[0].TimeUs, arrival);

    const std::string reply = line.BytesSent();
    ASSERT_EQ(line.sends.size(), reply.size()) << "one send per byte";
    for (size_t i = 0; i < line.sends.size(); ++i) {
      EXPECT_EQ(line.sends[i].first, arrival + CharTimesUs(static_cast<int64_t>(i) + 1, c.baud))
          << "byte " << i;
    }
    EXPECT_EQ(sim.LineFreeUs(), line.sends.back().first);
    EXPECT_TRUE(c.ascii ? DecodeAsciiFrame(reply).has_value() : DecodeRtuFrame(reply).has_value());
  }
}

// With a handover span the bytes leave in groups, each when its last byte is due, so
// the reply's last byte still arrives on its wire time; a span shorter than one
// character changes nothing.
TEST(SimSchedule, HandoverSpanGroupsBytesAndKeepsTheLastOnTime) {
  struct Case {
    int baud;
    int deliveryUs;
    size_t sends;  // of the 21-byte reply to a read of 8 registers
  };
  const Case cases[] = {{115200, 1000, 2}, {115200, 250, 7}, {9600, 1000, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.baud) + " bit/s, span " + std::to_string(c.deliveryUs));
    RecordingTransport line;
    TSimConfig config = Paced(false, c.baud);
    config.DeliveryUs = c.deliveryUs;
    TSimController sim(line, config, Steady());
    sim.Receive(HexBytes("01 03 47 00 00 08 50 B8"));
    line.RunAll();
    ASSERT_EQ(sim.Requests().size(), 1u);
    const int64_t arrival = sim.Requests()[0].TimeUs;
    const std::string reply = line.BytesSent();
    ASSERT_EQ(reply.size(), 21u);
    EXPECT_EQ(line.sends.size(), c.sends);
    size_t sent = 0;
    for (const auto& [at, bytes] : line.sends) {
      sent += bytes.size();
      EXPECT_EQ(at, arrival + CharTimesUs(static_cast<int64_t>(sent), c.baud));
    }
    EXPECT_TRUE(DecodeRtuFrame(reply).has_value());
  }
}

// The bytes were stamped when they were read; the controller gets to them later.
TEST(SimSchedule, RequestTimedFromItsStampNotFromItsHandling) {
  RecordingTransport line;
  TSimController sim(line, Paced(false, 9600), Steady());
  line.now = 1400;
  sim.Receive(HexBytes("01 03 47 F1 00 01 C1 4D"), 1000);
  line.RunAll();
  ASSERT_EQ(sim.Requests().size(), 1u);
  EXPECT_EQ(sim.Requests()[0].TimeUs, 1000 + 8333);
  ASSERT_FALSE(line.sends.empty());
  EXPECT_EQ(line.sends.front().first, 1000 + 8333 + CharTimesUs(1, 9600));

  // A stamp from the future counts as now; bytes stamped while earlier ones are still
  // on the line queue behind them.
  line.now = 20000;
  sim.Receive(HexBytes("01 03 47 F1 00 01 C1 4D"), 999999);
  sim.Receive(HexBytes("01 03 47 F1 00 01 C1 4D"), 15000);
  ASSERT_EQ(line.timers.size(), 2u);
  EXPECT_EQ(line.timers.begin()->first, 20000 + 8333);
  EXPECT_EQ(line.timers.rbegin()->first, 20000 + 8333 + 8333);
}

TEST(SimSchedule, HandledLateTheReplyKeepsItsTimes) {
  RecordingTransport line;
  TSimController sim(line, Paced(false, 9600), Steady());
  sim.Receive(HexBytes("01 03 47 F1 00 01 C1 4D"));
  // The event loop runs the request 3 ms after its last byte: the bytes already due
  // keep their times (the transport sends them at once), the rest follow on the line.
  line.now = 8333 + 3000;
  auto entry = line.timers.extract(line.timers.begin());
  entry.mapped()();
  ASSERT_EQ(line.sends.size(), 7u);
  EXPECT_EQ(line.sends[0].first, 8333 + CharTimesUs(1, 9600));
  EXPECT_EQ(line.sends[6].first, 8333 + CharTimesUs(7, 9600));
}

TEST(SimSchedule, UnpacedReplyLeavesWholeAtOnce) {
  RecordingTransport line;
  TSimController sim(line, TSimConfig{}, Steady());
  line.now = 777;
  sim.Receive(Crlf(":010347F10001C3"));
  EXPECT_TRUE(line.timers.empty());
  ASSERT_EQ(line.sends.size(), 1u);
  EXPECT_EQ(line.sends[0], std::make_pair(int64_t{777}, Crlf(":0103020140B9")));
}

}  // namespace
}  // namespace kvxsim::test
