// Faults the simulated controller commits on request.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/SimCodec.h"

namespace kvxsim::test {
namespace {

// Injects faults into the simulated controller, sends it fixed requests and checks the bytes that
// return, the registers and the request record. A fault waits until a request it applies to
// arrives, and is used up after its count, one by default. Exchange moves the manual clock by the
// given milliseconds before it collects the reply, so the tests can tell to the millisecond when
// bytes arrive. The fixture builds a new controller for each test, so no fault carries over.
const std::string VersionRead = Crlf(":010347F10001C3");
const std::string VersionReply = Crlf(":0103020140B9");
const std::string SetValueWrite = Crlf(":0106100A09C412");  // 2500 to channel 3

class SimFaults : public SimFixture {};

TEST_F(SimFaults, DropLosesTheRequest) {
  Sim().InjectFault(TSimFault::Drop());
  EXPECT_EQ(Exchange(SetValueWrite, 1000), "");
  // The write goes to 0x100A but is read back at 0x470A; 350 is the set value channel 3 starts
  // with.
  EXPECT_EQ(Regs().Peek(0x470A), 350);  // not carried out
  EXPECT_FALSE(Sim().Requests().back().Replied);
  EXPECT_EQ(Exchange(VersionRead), VersionReply);  // the next one is answered
  EXPECT_EQ(Sim().ActiveFaults(), 0u);
}

TEST_F(SimFaults, DropReplyCarriesOutButStaysSilent) {
  Sim().InjectFault(TSimFault::DropReply());
  EXPECT_EQ(Exchange(SetValueWrite, 1000), "");
  // To the master this looks just like a lost request, yet the register has changed.
  EXPECT_EQ(Regs().Peek(0x470A), 2500);
}

TEST_F(SimFaults, DelayHoldsTheReplyBack) {
  Sim().InjectFault(TSimFault::Delay(300));
  EXPECT_EQ(Exchange(VersionRead, 299), "");
  clock.Advance(1);
  EXPECT_EQ(Drain(), VersionReply);
}

// A late reply goes out on its own when it is due; the master, having moved on, gets the
// replies to its later requests at once, in both framings and on a paced line too.
TEST_F(SimFaults, ADelayedReplyDoesNotHoldBackTheRepliesThatFollow) {
  struct Case {
    const char* name;
    bool ascii;
    int paceBaud;
  };
  for (const Case& c : {Case{"ascii", true, 0}, Case{"rtu", false, 0}, Case{"rtu paced", false, 9600}}) {
    SCOPED_TRACE(c.name);
    TSimConfig config;
    config.Ascii = c.ascii;
    config.PaceBaud = c.paceBaud;
    // Builds a new controller for each case, with an empty record and no fault left from the case
    // before.
    Start(config, NoDrift());
    const std::string request = c.ascii ? VersionRead : RtuFrame(HexBytes("01 03 47 F1 00 01"));
    const std::string reply = c.ascii ? VersionReply : RtuFrame(HexBytes("01 03 02 01 40"));
    Sim().InjectFault(TSimFault::Delay(500));
    EXPECT_EQ(Exchange(request, 100), "");
    // The late reply is due at 500 ms. These rounds end at 150, 200 and 250 ms, and the next wait
    // runs to 550 ms, so it alone sees the late one. On the paced line, 8 request and 7 reply
    // bytes take under 20 ms even at 12 bits each, well within 50 ms.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Exchange(request, 50), reply) << "request " << i + 2;
    EXPECT_EQ(Exchange("", 300), reply) << "the late one, alone";
    // Nothing more may follow: the held reply goes out once.
    EXPECT_EQ(Exchange("", 1000), "");
  }
}

TEST_F(SimFaults, CorruptChecksumSpoilsTheReplyInBothFramings) {
  Sim().InjectFault(TSimFault::CorruptChecksum());
  const std::string ascii = Exchange(VersionRead);
  // Same length, so only the content is spoiled and the master has to find it by the checksum.
  EXPECT_EQ(ascii.size(), VersionReply.size());
  EXPECT_NE(ascii, VersionReply);
  EXPECT_FALSE(DecodeAsciiFrame(ascii).has_value());

  Sim().SetAscii(false);
  Sim().InjectFault(TSimFault::CorruptChecksum());
  const std::string rtu = Exchange(HexBytes("01 03 47 F1 00 01 C1 4D"));
  EXPECT_EQ(rtu.size(), 7u);
  // The five bytes ahead of the CRC are intact; the damage is in the last two.
  EXPECT_EQ(rtu.substr(0, 5), HexBytes("01 03 02 01 40"));
  EXPECT_FALSE(DecodeRtuFrame(rtu).has_value());
}

TEST_F(SimFaults, SplitSendsTheReplyInBatchesWithGaps) {
  // The sizes cover 9 of the 15 reply characters; the remaining 6 go as a last batch after another
  // gap.
  Sim().InjectFault(TSimFault::Split({5, 4}, 10));
  EXPECT_EQ(Exchange(VersionRead), VersionReply.substr(0, 5));
  EXPECT_EQ(Exchange("", 9), "");
  EXPECT_EQ(Exchange("", 1), VersionReply.substr(5, 4));
  EXPECT_EQ(Exchange("", 10), VersionReply.substr(9));
}

TEST_F(SimFaults, ForeignStationRepliesWithAValidFrameFromAnotherStation) {
  Sim().InjectFault(TSimFault::ForeignStation());
  // The checksum is made for the changed station, so only a check of the station byte can tell
  // this reply from the right one.
  EXPECT_EQ(Exchange(VersionRead), AsciiFrame(HexBytes("02 03 02 01 40")));
  Sim().InjectFault(TSimFault::ForeignStation(9));
  EXPECT_EQ(Exchange(VersionRead), AsciiFrame(HexBytes("09 03 02 01 40")));
}

TEST_F(SimFaults, StrayBytesGoAheadOfTheReply) {
  Sim().InjectFault(TSimFault::StrayBytes("\r\n?"));
  EXPECT_EQ(Exchange(VersionRead), "\r\n?" + VersionReply);
}

TEST_F(SimFaults, ExceptionReplyLeavesTheWriteUndone) {
  Sim().InjectFault(TSimFault::Exception(4));
  // 0x86 is function 6 with the top bit set, followed by the exception code.
  EXPECT_EQ(Exchange(SetValueWrite), AsciiFrame(HexBytes("01 86 04")));
  EXPECT_EQ(Regs().Peek(0x470A), 350);
  EXPECT_EQ(Sim().Requests().back().Exception, 4);
}

TEST_F(SimFaults, PredicateAndCountChooseTheRequests) {
  // The count of 2 covers matching requests only, so the version reads in between pass without
  // using it up.
  Sim().InjectFault(TSimFault::Drop(2).OnRegister(0x100A));
  EXPECT_EQ(Exchange(VersionRead), VersionReply);  // not picked, not counted
  EXPECT_EQ(Exchange(SetValueWrite), "");
  EXPECT_EQ(Exchange(VersionRead), VersionReply);
  EXPECT_EQ(Exchange(SetValueWrite), "");
  EXPECT_EQ(Exchange(SetValueWrite), SetValueWrite);  // used up

  // A count of -1 never runs out; the fault stays until ClearFaults, and the last write is then
  // echoed at once.
  Sim().InjectFault(TSimFault::Delay(50, -1).OnFunction(6));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Exchange(SetValueWrite, 49), "");
    EXPECT_EQ(Exchange("", 1), SetValueWrite);
  }
  EXPECT_EQ(Sim().ActiveFaults(), 1u);
  Sim().ClearFaults();
  EXPECT_EQ(Exchange(SetValueWrite), SetValueWrite);
}

TEST_F(SimFaults, FaultsCombineOnOneReply) {
  Sim().InjectFault(TSimFault::StrayBytes("#"));
  Sim().InjectFault(TSimFault::Split({3}, 5));
  // The stray byte counts towards the first batch of 3, which leaves room for two reply
  // characters; the rest starts at index 2.
  EXPECT_EQ(Exchange(VersionRead), "#:0");
  EXPECT_EQ(Exchange("", 5), VersionReply.substr(2));
}

TEST_F(SimFaults, FaultsSkipRequestsForOtherStations) {
  Sim().InjectFault(TSimFault::Drop());
  EXPECT_EQ(Exchange(Crlf(":020347F10001C2")), "");
  // The drop is still waiting: a request for station 2 does not use it up.
  EXPECT_EQ(Sim().ActiveFaults(), 1u);
}

}  // namespace
}  // namespace kvxsim::test
