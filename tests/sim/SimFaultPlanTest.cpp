// Faults by share of replies as the tool takes them, and the request record's lines.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "SimFixture.h"
#include "sim/SimFaultPlan.h"

namespace kvxsim::test {
namespace {

// Parses fault plans written as kind, percentage and an optional parameter, and checks the text
// line made for each request. The first two tests look at the parsed fault alone; the fixture
// tests hand it to the simulated controller and watch the bytes come back on the hand-driven
// clock. Each plan takes a shared random generator, seeded with a fixed number here so that runs
// repeat.
std::shared_ptr<std::mt19937> Seeded(unsigned seed = 1) {
  return std::make_shared<std::mt19937>(seed);
}

TEST(SimFaultPlan, KindsShareAndParameter) {
  struct Case {
    const char* text;
    bool ok;
    TSimFaultKind kind;
    int parameter;  // the field the parameter sets, -1 for none
  };
  // Percentages run from 0 to 100, both ends included. A delay without a parameter gets 1500 ms,
  // while a parameter on a kind that takes none, as in drop:5:1, refuses the whole plan.
  const Case cases[] = {
      {"drop:5", true, TSimFaultKind::Drop, -1},
      {"drop-reply:5", true, TSimFaultKind::DropReply, -1},
      {"delay:5", true, TSimFaultKind::Delay, 1500},
      {"delay:5:200", true, TSimFaultKind::Delay, 200},
      {"corrupt:100", true, TSimFaultKind::CorruptChecksum, -1},
      {"split:3:40", true, TSimFaultKind::Split, 40},
      {"foreign:0", true, TSimFaultKind::ForeignStation, -1},
      {"stray:2", true, TSimFaultKind::StrayBytes, -1},
      {"exception:2:4", true, TSimFaultKind::Exception, 4},
      {"drop", false, {}, -1},
      {"drop:101", false, {}, -1},
      {"drop:-1", false, {}, -1},
      {"drop:5:1", false, {}, -1},
      {"delay:5:x", false, {}, -1},
      {"exception:5:0", false, {}, -1},
      {"melt:5", false, {}, -1},
      {"delay:5:1:2", false, {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto fault = ParseSimFaultPlan(c.text, Seeded(), &error);
    ASSERT_EQ(fault.has_value(), c.ok) << error;
    if (!fault) {
      // The message must quote the refused text, so that one bad plan among several can be found.
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(fault->Kind, c.kind);
    EXPECT_LT(fault->Times, 0) << "acts until cleared";
    if (c.kind == TSimFaultKind::Delay) {
      EXPECT_EQ(fault->DelayMs, c.parameter);
    }
    if (c.kind == TSimFaultKind::Split) {
      EXPECT_EQ(fault->GapMs, c.parameter);
    }
    if (c.kind == TSimFaultKind::Exception) {
      EXPECT_EQ(fault->ExceptionCode, c.parameter);
    }
  }
}

TEST(SimFaultPlan, PicksItsShareOfTheRequests) {
  for (const int percent : {0, 25, 100}) {
    SCOPED_TRACE(percent);
    std::string error;
    const auto fault = ParseSimFaultPlan("drop:" + std::to_string(percent), Seeded(), &error);
    ASSERT_TRUE(fault) << error;
    int picked = 0;
    // At 25 percent about 1000 of the 4000 calls should pick; the margin of 200 is some seven
    // standard deviations.
    for (int i = 0; i < 4000; ++i) picked += fault->When(TSimRequest{}) ? 1 : 0;
    EXPECT_NEAR(picked, 40 * percent, 200);
  }
}

class SimFaultPlans : public SimFixture {};

TEST_F(SimFaultPlans, SeveralActAtOnceOnTheSameRequest) {
  const std::string read = Crlf(":010347F10001C3");
  const std::string reply = Crlf(":0103020140B9");
  std::string error;
  auto random = Seeded();
  for (const char* plan : {"stray:100", "delay:100:300"}) {
    auto fault = ParseSimFaultPlan(plan, random, &error);
    ASSERT_TRUE(fault) << error;
    Sim().InjectFault(std::move(*fault));
  }
  // Three rounds show that neither fault is used up. The stray byte waits for the delay too and
  // arrives with the reply at 300 ms.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Exchange(read, 299), "");
    EXPECT_EQ(Exchange("", 1), "\x7F" + reply);
  }
}

TEST_F(SimFaultPlans, TheRecordHasOneLinePerRequest) {
  std::vector<std::string> lines;
  Sim().OnRequest = [&](const TSimRequest& r) { lines.push_back(SimRequestRecordLine(r)); };
  // Sets the first column; the exchanges below take no time, so all four lines start with 1234.
  clock.Advance(1234);
  Exchange(Crlf(":010347F10001C3"));
  Exchange(Crlf(":0106100A09C412"));
  Exchange(Crlf(":0103ZZ"));
  Exchange(Crlf(":020347F10001C2"));  // another station
  ASSERT_EQ(lines.size(), 4u);
  // Register 0x47F1 is written in decimal, 18417, and the raw bytes close the line in hex, CR LF
  // (0d0a) included.
  EXPECT_EQ(lines[0], "1234 1 1 3 18417 1 1 1 0 3a303130333437463130303031433"
                      "30d0a");
  EXPECT_EQ(lines[1].substr(0, 29), "1234 1 1 6 4106 2500 1 1 0 3a");
  // One unreadable digit pair voids the frame: all four decoded fields become -1, even though
  // station and function could be read.
  EXPECT_EQ(lines[2].substr(0, 27), "1234 0 -1 -1 -1 -1 0 0 0 3a");
  EXPECT_EQ(lines[3].substr(0, 25), "1234 1 2 3 18417 1 0 0 0 ");
  EXPECT_EQ(std::string(SimRequestRecordHeader).substr(0, 1), "#");
}

}  // namespace
}  // namespace kvxsim::test
