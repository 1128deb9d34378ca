// The simulated controller on the line: worked frames in both framings, station
// filtering, requests that arrive in pieces or behind garbage, the request record.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include "sim/SimCodec.h"

namespace kvxsim::test {
namespace {

// Sends whole request frames over the in-memory port and compares the replies byte by byte, then
// looks into the request record for what was understood. The worked exchanges run once per framing
// from one table, each against a newly started controller; the other tests use the plain fixture
// and change framing or station where they need to. Exchange takes no time unless told to, so on
// this unpaced line replies are there at once. Drift is off throughout, which keeps the present
// values fixed.
struct WorkedExchange {
  const char* name;
  int station;
  std::string asciiRequest, asciiReply;  // without CR LF
  std::string rtuRequest, rtuReply;      // spaced hex
};

class SimWorkedFrames : public SimFixture,
                        public ::testing::WithParamInterface<WorkedExchange> {};

TEST_P(SimWorkedFrames, AnswersInAsciiAndRtu) {
  const WorkedExchange& w = GetParam();
  for (bool ascii : {true, false}) {
    TSimConfig config;
    config.Ascii = ascii;
    config.Address = w.station;
    // Replaces the controller and its registers, so the values below have to be set after it.
    Start(config, NoDrift());
    // Setting a present value pins it; otherwise it would follow its set value. The four words
    // come back as 09C4, 09D3, FFFB and 8001 in the second exchange.
    Regs().Set(0x4700, 2500);
    Regs().Set(0x4701, 2515);
    Regs().Set(0x4702, 0xFFFB);
    Regs().Set(0x4703, 0x8001);
    const std::string request = ascii ? Crlf(w.asciiRequest) : HexBytes(w.rtuRequest);
    const std::string reply = ascii ? Crlf(w.asciiReply) : HexBytes(w.rtuReply);
    EXPECT_EQ(Exchange(request), reply) << w.name << (ascii ? " ascii" : " rtu");
  }
}

// The ASCII check byte is the two's complement of the byte sum: for the version read,
// 01+03+47+F1+00+01 is 13D, and 3D negated gives C3. The RTU frames carry the same bytes with a
// CRC, low byte first, instead. Station 247 is F7, and its eight codes make 16 data bytes (10), or
// 32 zeros in ASCII.
INSTANTIATE_TEST_SUITE_P(
    Frames, SimWorkedFrames,
    ::testing::Values(
        WorkedExchange{"version", 1, ":010347F10001C3", ":0103020140B9",
                       "01 03 47 F1 00 01 C1 4D", "01 03 02 01 40 B8 24"},
        WorkedExchange{"four present values", 1, ":010347000004B1", ":01030809C409D3FFFB8001D0",
                       "01 03 47 00 00 04 50 BD", "01 03 08 09 C4 09 D3 FF FB 80 01 B4 DF"},
        WorkedExchange{"set value write", 1, ":0106100A09C412", ":0106100A09C412",
                       "01 06 10 0A 09 C4 AA CB", "01 06 10 0A 09 C4 AA CB"},
        WorkedExchange{"serial settings write", 1, ":0106482001A5EB", ":0106482001A5EB",
                       "01 06 48 20 01 A5 5E 4B", "01 06 48 20 01 A5 5E 4B"},
        WorkedExchange{"unknown register", 1, ":010300000001FB", ":0183027A",
                       "01 03 00 00 00 01 84 0A", "01 83 02 C0 F1"},
        WorkedExchange{"lock codes at station 247", 247, ":F7034645000873",
                       ":F70310" + std::string(32, '0') + "F6", "F7 03 46 45 00 08 54 07",
                       "F7 03 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 1F C4"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "four present
      // values" becomes four_present_values. The cast is needed because isalnum is undefined for
      // negative char values.
      std::string name = info.param.name;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(SimFixture, ReadsEightPresentValuesAtTheSetValues) {
  const std::string reply = Exchange(Crlf(":010347000008AD"));
  auto pdu = DecodeAsciiFrame(reply);
  ASSERT_TRUE(pdu.has_value()) << reply;
  ASSERT_EQ(pdu->size(), 3u + 16u);
  EXPECT_EQ(pdu->substr(0, 3), HexBytes("01 03 10"));
  // Station, function and byte count fill the first three bytes, so channel ch starts at 3 + 2 *
  // ch. The set values start at 250 and rise by 50 per channel, up to 600 for the last.
  for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(WordAt(*pdu, 3 + 2 * ch), 250 + 50 * ch) << ch;
}

TEST_F(SimFixture, IgnoresOtherStationsButRecordsThem) {
  EXPECT_EQ(Exchange(Crlf(":020347F10001C2"), 100), "");
  ASSERT_EQ(Sim().Requests().size(), 1u);
  const TSimRequest& r = Sim().Requests()[0];
  EXPECT_TRUE(r.Valid);
  EXPECT_FALSE(r.Addressed);
  EXPECT_FALSE(r.Replied);
  EXPECT_EQ(r.Station, 2);
  // The full record keeps the foreign request; this filtered view leaves it out.
  EXPECT_TRUE(Sim().AddressedRequests().empty());
}

TEST_F(SimFixture, IgnoresFramesWithABadChecksum) {
  EXPECT_EQ(Exchange(Crlf(":010347F10001C4"), 100), "");
  ASSERT_EQ(Sim().Requests().size(), 1u);
  EXPECT_FALSE(Sim().Requests()[0].Valid);
  // A frame that fails its checksum is still recorded with its bytes as received, line end
  // included.
  EXPECT_EQ(Sim().Requests()[0].Raw, Crlf(":010347F10001C4"));
}

TEST_F(SimFixture, AssemblesARequestSentInPieces) {
  const std::string request = Crlf(":010347F10001C3");
  // Stops one short of the end, so all but the LF goes out, one character per millisecond.
  for (size_t i = 0; i + 1 < request.size(); ++i)
    EXPECT_EQ(Exchange(request.substr(i, 1), 1), "") << i;  // nothing until the LF
  EXPECT_EQ(Exchange("\n"), Crlf(":0103020140B9"));
}

TEST_F(SimFixture, AnswersAfterGarbageInBothFramings) {
  EXPECT_EQ(Exchange("\x00\xFFnoise\r\n" + Crlf(":010347F10001C3")), Crlf(":0103020140B9"));
  TSimConfig rtu;
  rtu.Ascii = false;
  Start(rtu, NoDrift());
  // The five leading bytes end in 01 03 47, which looks like the start of a real request. The
  // receiver must give them up and find the frame that begins right after them.
  EXPECT_EQ(Exchange(HexBytes("00 FF 01 03 47") + HexBytes("01 03 47 F1 00 01 C1 4D")),
            HexBytes("01 03 02 01 40 B8 24"));
  EXPECT_EQ(Sim().DiscardedBytes(), 5u);
}

TEST_F(SimFixture, RefusesBadCountsAndFunctions) {
  struct Case {
    std::string pdu;
    std::string reply;
  } cases[] = {
      {HexBytes("01 03 47 00 00 00"), HexBytes("01 83 03")},  // count 0
      {HexBytes("01 03 47 00 00 7E"), HexBytes("01 83 03")},  // count 126
      {HexBytes("01 04 47 00 00 01"), HexBytes("01 84 01")},  // function 04
      {HexBytes("01 03 47 00 00"), HexBytes("01 83 03")},     // short
      {HexBytes("01 06 47 00 00 01"), HexBytes("01 86 02")},  // present value is read only
      {HexBytes("01 06 47 08 00 01"), HexBytes("01 86 02")},  // set value: write at 0x1008
  };
  // AsciiFrame adds a correct checksum even to the short PDU, so each refusal comes from the
  // content and not from a damaged frame. Exception 1 stands for the function, 2 for the register
  // and 3 for the count or length.
  for (const Case& c : cases)
    EXPECT_EQ(Exchange(AsciiFrame(c.pdu)), AsciiFrame(c.reply)) << HexEncode(c.pdu);
}

TEST_F(SimFixture, AcceptsLongReadsUpTo125Registers) {
  for (int r = 0; r < 125; ++r) Regs().Set(0x3000 + r, static_cast<uint16_t>(r));
  auto pdu = DecodeAsciiFrame(Exchange(AsciiFrame(HexBytes("01 03 30 00 00 7D"))));
  ASSERT_TRUE(pdu.has_value());
  // 125 registers make 250 data bytes, which still fit the one-byte count; the last word sits at
  // offset 251.
  ASSERT_EQ(pdu->size(), 3u + 250u);
  EXPECT_EQ(WordAt(*pdu, 3 + 2 * 124), 124);
}

TEST_F(SimFixture, ReadTouchingAnUnknownRegisterFailsWithoutSideEffects) {
  Regs().FlagParameterChange();
  // 0x481E is held, 0x4822 is not: the read fails and the flag stays up.
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 03 48 1E 00 05"))), AsciiFrame(HexBytes("01 83 02")));
  // A successful read over the line would lower the flag, so the whole range has to be checked
  // before any register is read. Peek looks at the flag without lowering it.
  EXPECT_EQ(Regs().Peek(0x481E), 1);
}

TEST_F(SimFixture, RegistersMarkedUnknownAnswerWithAnException) {
  // Covers 0x4708 to 0x470F. The write to 0x100A lands in 0x470A, inside this range, and is
  // therefore refused as well.
  Regs().MarkUnknown(0x4708, 8);
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 03 47 08 00 08"))), AsciiFrame(HexBytes("01 83 02")));
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 06 10 0A 00 01"))), AsciiFrame(HexBytes("01 86 02")));
  Regs().MarkKnown(0x4708, 8);
  // Compares only station, function and byte count; the value itself does not matter here.
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 03 47 08 00 01"))).substr(0, 7), ":010302");
}

TEST_F(SimFixture, RecordsEveryRequestWithItsFields) {
  clock.Advance(40);
  Exchange(Crlf(":010347000008AD"));
  Exchange(Crlf(":0106100A09C412"));
  Exchange(Crlf(":010300000001FB"));
  const auto& record = Sim().Requests();
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(record[0].Function, 3);
  EXPECT_EQ(record[0].Register, 0x4700);
  // For a read this field holds the number of registers asked for, for a write the value written.
  EXPECT_EQ(record[0].Value, 8);
  EXPECT_EQ(record[0].TimeMs(), 40);
  EXPECT_EQ(record[0].Raw, Crlf(":010347000008AD"));
  EXPECT_TRUE(record[0].Replied);
  EXPECT_EQ(record[1].Function, 6);
  EXPECT_EQ(record[1].Register, 0x100A);
  EXPECT_EQ(record[1].Value, 2500);
  // A refused request stays in the record together with the exception it was answered with.
  EXPECT_EQ(record[2].Exception, 2);
  Sim().ClearRequests();
  EXPECT_TRUE(Sim().Requests().empty());
}

TEST_F(SimFixture, StationAddressAndFramingCanChange) {
  // Changes the running controller without a restart; 17 is the 11 at the head of the frames
  // below, and station 1 gets no answer from here on.
  Sim().SetAddress(17);
  EXPECT_EQ(Exchange(Crlf(":010347F10001C3")), "");
  Sim().SetAscii(false);
  EXPECT_EQ(Exchange(RtuFrame(HexBytes("11 03 47 F1 00 01"))), RtuFrame(HexBytes("11 03 02 01 40")));
}

TEST_F(SimFixture, TakesItsNewSerialSettingsWhenAskedTo) {
  TSimConfig config;
  config.ApplyCommSettings = true;
  Start(config, NoDrift());
  // Station 5, 8 data bits, 9600, no parity, RTU, one stop bit: 0x0523.
  EXPECT_EQ(Exchange(AsciiFrame(HexBytes("01 06 48 20 05 23"))), AsciiFrame(HexBytes("01 06 48 20 05 23")));
  // The echo above still came in ASCII from station 1. The new settings apply only after that
  // reply, or the master would not get its confirmation in the framing it used.
  EXPECT_FALSE(Sim().Config().Ascii);
  EXPECT_EQ(Sim().Config().Address, 5);
  EXPECT_EQ(Exchange(RtuFrame(HexBytes("05 03 47 F1 00 01"))), RtuFrame(HexBytes("05 03 02 01 40")));

  // Without the option the word is only stored.
  Start({}, NoDrift());
  Exchange(AsciiFrame(HexBytes("01 06 48 20 05 23")));
  EXPECT_TRUE(Sim().Config().Ascii);
  // The word can be read back although framing and station stay as they were.
  EXPECT_EQ(Regs().Peek(0x4820), 0x0523);
}

}  // namespace
}  // namespace kvxsim::test
