#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/RequestFramer.h"
#include "sim/SimCodec.h"

namespace kvxsim::test {
namespace {

TEST(SimCodec, ChecksumsOfKnownData) {
  EXPECT_EQ(Crc16(""), 0xFFFF);
  EXPECT_EQ(Crc16("abc"), 0x5749);  // sent as 49 57
  EXPECT_EQ(Lrc(HexBytes("01 03 47 00 00 08")), 0xAD);
  EXPECT_EQ(Lrc(HexBytes("01 80")), 0x7F);
  EXPECT_EQ(Lrc(HexBytes("80 80")), 0x00);  // sum a multiple of 256
}

TEST(SimCodec, FramesAWorkedReplyBothWays) {
  const std::string pdu = HexBytes("01 03 02 01 40");
  EXPECT_EQ(AsciiFrame(pdu), Crlf(":0103020140B9"));
  EXPECT_EQ(RtuFrame(pdu), HexBytes("01 03 02 01 40 B8 24"));
  EXPECT_EQ(DecodeAsciiFrame(AsciiFrame(pdu)), pdu);
  EXPECT_EQ(DecodeRtuFrame(RtuFrame(pdu)), pdu);
}

TEST(SimCodec, RejectsMalformedAsciiFrames) {
  for (const char* frame : {
           ":0103020140B8\r\n",  // wrong LRC
           ":0103020140b9\r\n",  // lower-case digits
           ":0103020140B\r\n",   // odd number of digits
           ":0103020140B9\n",    // no CR
           ":\r\n",              // no pairs
           ":01\r\n",            // one pair only
           ":01030G0140B9\r\n",  // not a digit
       }) {
    EXPECT_FALSE(DecodeAsciiFrame(frame).has_value()) << frame;
  }
}

TEST(SimCodec, RejectsSwappedCrc) {
  EXPECT_FALSE(DecodeRtuFrame(HexBytes("01 03 02 01 40 24 B8")).has_value());
}

std::vector<TRawFrame> FeedAll(TRequestFramer& framer, const std::string& bytes) {
  std::vector<TRawFrame> frames;
  for (char b : bytes)
    if (auto f = framer.Feed(b)) frames.push_back(*f);
  return frames;
}

TEST(RequestFramer, AsciiFramesAmidGarbageAndRestarts) {
  TRequestFramer framer(true);
  // Noise, a frame cut short by a new ':', then two whole frames back to back.
  auto frames = FeedAll(framer, "xx\r\n:0103:010347000008AD\r\n:0106100A09C412\r\n");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].Raw, Crlf(":010347000008AD"));
  EXPECT_EQ(frames[0].Pdu, HexBytes("01 03 47 00 00 08"));
  EXPECT_EQ(frames[1].Pdu, HexBytes("01 06 10 0A 09 C4"));
  EXPECT_EQ(framer.DiscardedBytes(), 4u + 5u);
}

TEST(RequestFramer, AsciiBadFrameIsReportedNotDecoded) {
  TRequestFramer framer(true);
  auto frames = FeedAll(framer, Crlf(":010347000008AE"));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_FALSE(frames[0].Pdu.has_value());
}

TEST(RequestFramer, RtuResynchronisesAfterGarbage) {
  TRequestFramer framer(false);
  const std::string request = HexBytes("01 03 47 00 00 08 50 B8");
  // Every prefix of the request fed after garbage still yields exactly one frame.
  auto frames = FeedAll(framer, HexBytes("FF 01 03 00") + request + HexBytes("01 06") +
                                    HexBytes("01 06 10 0A 09 C4 AA CB"));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].Raw, request);
  EXPECT_EQ(frames[1].Raw, HexBytes("01 06 10 0A 09 C4 AA CB"));
  EXPECT_EQ(framer.DiscardedBytes(), 6u);
}

TEST(RequestFramer, RtuIgnoresOtherFunctionCodesEvenWithRightCrc) {
  TRequestFramer framer(false);
  EXPECT_TRUE(FeedAll(framer, RtuFrame(HexBytes("01 04 47 00 00 08"))).empty());
}

}  // namespace
}  // namespace kvxsim::test
