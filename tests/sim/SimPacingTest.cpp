// Line pacing: bytes take their time on the line in both directions.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/SimCodec.h"

namespace kvxsim::test {
namespace {

class SimPacing : public SimFixture {
 protected:
  void StartPaced(bool ascii, int baud, int bitsPerChar) {
    TSimConfig config;
    config.Ascii = ascii;
    config.PaceBaud = baud;
    config.BitsPerChar = bitsPerChar;
    Start(config, NoDrift());
  }
};

TEST(SimLineBits, BitsPerCharacter) {
  EXPECT_EQ(TSimConfig::BitsPerCharFor(8, false, 1), 10);
  EXPECT_EQ(TSimConfig::BitsPerCharFor(7, true, 1), 10);
  EXPECT_EQ(TSimConfig::BitsPerCharFor(8, true, 1), 11);
  EXPECT_EQ(TSimConfig::BitsPerCharFor(8, true, 2), 12);
}

TEST_F(SimPacing, RtuReadOfEightRegistersAt9600) {
  StartPaced(false, 9600, 10);
  // 8 request bytes arrive by 8.33 ms; the 21 reply bytes need 21.875 ms more.
  port.PutString(HexBytes("01 03 47 00 00 08 50 B8"));
  clock.Advance(8);
  EXPECT_TRUE(Sim().Requests().empty());
  clock.Advance(1);
  ASSERT_EQ(Sim().Requests().size(), 1u);
  EXPECT_EQ(Sim().Requests()[0].TimeUs, 8333);
  EXPECT_EQ(port.InBuffUsed(), 0);
  clock.Advance(1);  // 10 ms: the first reply byte is through at 9.375 ms
  EXPECT_EQ(port.InBuffUsed(), 1);
  clock.Advance(20);  // 30 ms
  EXPECT_EQ(port.InBuffUsed(), 20);
  clock.Advance(1);  // 31 ms: the last byte left at 30.208 ms
  const std::string reply = Drain();
  ASSERT_EQ(reply.size(), 21u);
  EXPECT_TRUE(DecodeRtuFrame(reply).has_value());
}

TEST_F(SimPacing, AsciiAt2400With7E1) {
  StartPaced(true, 2400, TSimConfig::BitsPerCharFor(7, true, 1));
  // 17 characters in, 15 out, 4.1667 ms each: reply complete at 133.3 ms.
  port.PutString(Crlf(":010347F10001C3"));
  clock.Advance(133);
  EXPECT_EQ(port.InBuffUsed(), 14);
  clock.Advance(1);
  EXPECT_EQ(Drain(), Crlf(":0103020140B9"));
}

TEST_F(SimPacing, SlowSpeedsStretchTheCharacterTime) {
  StartPaced(false, 19200, 11);  // 8E1
  port.PutString(HexBytes("01 03 47 F1 00 01 C1 4D"));
  // 15 characters of 11 bits at 19200: 8.594 ms.
  clock.Advance(8);
  EXPECT_LT(port.InBuffUsed(), 7);
  clock.Advance(1);
  EXPECT_EQ(Drain(), HexBytes("01 03 02 01 40 B8 24"));
}

TEST_F(SimPacing, BackToBackRequestsQueueOnTheLine) {
  StartPaced(false, 9600, 10);
  // Two requests written at once: the second arrives 8.33 ms after the first, while the
  // first reply (21 bytes, until 30.208 ms) still occupies the line, so its reply waits.
  const std::string read = HexBytes("01 03 47 00 00 08 50 B8");
  port.PutString(read + read);
  clock.Advance(100);
  ASSERT_EQ(Sim().Requests().size(), 2u);
  EXPECT_EQ(Sim().Requests()[0].TimeUs, 8333);
  EXPECT_EQ(Sim().Requests()[1].TimeUs, 16666);
  EXPECT_EQ(Sim().LineFreeUs(), 8333 + 21875 + 21875);
  EXPECT_EQ(Drain().size(), 42u);
}

TEST_F(SimPacing, SplitGapsComeOnTopOfTheLineTime) {
  StartPaced(false, 9600, 10);
  Sim().InjectFault(TSimFault::Split({3}, 20));
  port.PutString(HexBytes("01 03 47 F1 00 01 C1 4D"));
  clock.Advance(12);  // 3 bytes by 8.333 + 3.125 = 11.458 ms
  EXPECT_EQ(port.InBuffUsed(), 3);
  clock.Advance(20);  // the rest starts at 31.458 ms
  EXPECT_EQ(port.InBuffUsed(), 3);
  clock.Advance(4);  // 4 more bytes by 35.625 ms
  EXPECT_EQ(port.InBuffUsed(), 7);
}

}  // namespace
}  // namespace kvxsim::test
