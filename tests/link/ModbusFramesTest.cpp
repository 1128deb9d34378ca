/*
 * Pins down the Modbus framing functions in both framings, ASCII text and RTU bytes: the number
 * helpers and checksums first, then whole requests, then replies. Requests are compared with
 * worked frames, and the RTU form is also held equal to the converted ASCII form. Replies are
 * either worked frames or byte strings given a correct trailer by small builders, so a test can
 * spoil one property and leave the rest valid. They go through CheckReply with an array of
 * sentinel values, which shows both what a reply stored and what it left alone. The tests share
 * only constant tables and pure helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "link/ModbusFrames.h"

namespace {

// "01 03 47" -> bytes
std::string Bytes(const std::string& hex) {
  // Spaces are skipped one at a time and digits taken two at a time, so "01 03" and "0103" give
  // the same bytes. A lone digit at the end is dropped by the loop condition, and a pair that
  // starts with a non-hex character makes std::stoi throw.
  std::string out;
  for (size_t i = 0; i + 1 < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return out;
}

std::string Crlf(const std::string& text) { return text + "\r\n"; }

// A register value in a reply is an unsigned 16-bit word, 0 to 65535, so no reply can produce this
// negative number by chance.
constexpr int32_t Untouched = -12345;
std::array<int32_t, 16> Sentinels() {
  std::array<int32_t, 16> values;
  values.fill(Untouched);
  return values;
}

// Arguments outside 0 to 255 are allowed and wrap: 257 is 0x101 and gives "01", and -1 gives "FF"
// as in two's complement.
TEST(ByteToHexTest, LowEightBitsUpperCase) {
  EXPECT_EQ(ByteToHex(257), "01");
  EXPECT_EQ(ByteToHex(256), "00");
  EXPECT_EQ(ByteToHex(247), "F7");
  EXPECT_EQ(ByteToHex(0xAB), "AB");
  EXPECT_EQ(ByteToHex(-1), "FF");
}

// Characters that are not upper-case hex digits raise no error. A result that falls outside one
// byte becomes 0, so a caller cannot tell a bad pair from a real "00".
TEST(HexPairToByteTest, DigitsAndLetters) {
  EXPECT_EQ(HexPairToByte('0', '0'), 0);
  EXPECT_EQ(HexPairToByte('F', 'F'), 255);
  EXPECT_EQ(HexPairToByte('B', '9'), 0xB9);
  // Lower case is not hex here: 'b' counts 43, so 'b' high gives 0 and 'b' low adds 32.
  EXPECT_EQ(HexPairToByte('b', '9'), 0);
  EXPECT_EQ(HexPairToByte('0', 'b'), 0x0B + 32);
  EXPECT_EQ(HexPairToByte('F', 'b'), 0);  // 240 + 43 passes 255
  EXPECT_EQ(HexPairToByte('\r', '\n'), 0);  // below '0'
  EXPECT_EQ(HexPairToByte('\xFF', '\xFF'), 0);
}

// The LRC is the two's complement of the byte sum, without the colon. For ":0103470000" the sum is
// 01 + 03 + 47 = 4B, and 100 - 4B = B5 in hex. For ":FF01" the sum is 100, whose low byte is zero,
// so the result must be "00" and not a three-digit number.
TEST(AsciiLrcTest, SumToMultipleOf256GivesZero) {
  EXPECT_EQ(AsciiLrc(":FF01"), "00");
  EXPECT_EQ(AsciiLrc(":"), "00");
  EXPECT_EQ(AsciiLrc(""), "00");
  EXPECT_EQ(AsciiLrc(":0103470000"), "B5");
  EXPECT_EQ(AsciiLrc(":01034700000"), "B5");  // a trailing odd character is not a pair
}

// The empty input shows the start value FFFF. The result comes low byte first, the order Modbus
// RTU puts on the line, so "abc" with the CRC 5749 gives 49 57.
TEST(Crc16ModbusTest, KnownValues) {
  EXPECT_EQ(Crc16Modbus(""), Bytes("FF FF"));
  EXPECT_EQ(Crc16Modbus("abc"), Bytes("49 57"));
  EXPECT_EQ(Crc16Modbus(Bytes("01 03 47 00 00 08")), Bytes("50 B8"));
}

// The speed argument is an index into a list, not a baud rate, and -1 must be accepted as well.
// ASCII waits the same 36 ticks at every index tried here, while RTU drops from 2 ticks to 1 from
// index 2 on.
TEST(ReplyTimerTicksTest, ByFramingAndSpeed) {
  for (int baud = -1; baud <= 6; ++baud) EXPECT_EQ(ReplyTimerTicks(true, baud), 36) << baud;
  EXPECT_EQ(ReplyTimerTicks(false, -1), 2);  // no item chosen
  EXPECT_EQ(ReplyTimerTicks(false, 0), 2);   // 2400
  EXPECT_EQ(ReplyTimerTicks(false, 1), 2);   // 4800
  for (int baud = 2; baud <= 6; ++baud) EXPECT_EQ(ReplyTimerTicks(false, baud), 1) << baud;
}

// One request with its expected form in both framings. The number in countOrValue is a register
// count for a read and the value itself for a write.
struct RequestCase {
  const char* name;
  bool write;
  int station;
  int32_t reg;
  int32_t countOrValue;
  const char* ascii;  // without CR LF
  const char* rtu;
};

// The trailers can be checked by hand. In the first row 01 + 03 + 47 + 00 + 00 + 08 = 53, and 100
// - 53 = AD. The station 247 row sums to 18D, so it also shows the carry being thrown away: 100 -
// 8D = 73.
const RequestCase kRequests[] = {
    {"Read8From4700", false, 1, 0x4700, 8, ":010347000008AD", "01 03 47 00 00 08 50 B8"},
    {"Read1From47F1", false, 1, 0x47F1, 1, ":010347F10001C3", "01 03 47 F1 00 01 C1 4D"},
    {"Read8From4645Station247", false, 247, 0x4645, 8, ":F7034645000873",
     "F7 03 46 45 00 08 54 07"},
    {"Write2500To100A", true, 1, 0x100A, 2500, ":0106100A09C412", "01 06 10 0A 09 C4 AA CB"},
    {"Write421To4820", true, 1, 0x4820, 421, ":0106482001A5EB", "01 06 48 20 01 A5 5E 4B"},
};

class RequestFrameTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestFrameTest, AsciiTextAndRtuBytes) {
  const RequestCase& c = GetParam();
  const std::string ascii = c.write ? AsciiWriteRequest(c.station, c.reg, c.countOrValue)
                                    : AsciiReadRequest(c.station, c.reg, c.countOrValue);
  EXPECT_EQ(ascii, Crlf(c.ascii));
  // The conversion has to drop the colon, the LRC and the CR LF and append a CRC instead, so a
  // leftover from the ASCII form would show up here.
  EXPECT_EQ(AsciiToRtu(ascii), Bytes(c.rtu));

  auto frame = [&](bool asciiMode) {
    return c.write ? WriteRequestFrame(asciiMode, c.station, c.reg, c.countOrValue)
                   : ReadRequestFrame(asciiMode, c.station, c.reg, c.countOrValue);
  };
  EXPECT_EQ(frame(true), Crlf(c.ascii));
  EXPECT_EQ(frame(false), Bytes(c.rtu));
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(WorkedFrames, RequestFrameTest, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequestFrameEdgeTest, FullRangeNumbersGoOutUnchanged) {
  // Thirteen characters are the colon and the six message bytes as hex pairs, which leaves the LRC
  // out of the comparison.
  EXPECT_EQ(AsciiWriteRequest(1, 0x2000, 65535).substr(0, 13), ":01062000FFFF");
  EXPECT_EQ(AsciiWriteRequest(247, 0xFFFF, 0).substr(0, 13), ":F706FFFF0000");
  const std::string rtu = WriteRequestFrame(false, 1, 0x2000, 65535);
  ASSERT_EQ(rtu.size(), 8u);
  EXPECT_EQ(rtu.substr(0, 6), Bytes("01 06 20 00 FF FF"));
  EXPECT_EQ(rtu.substr(6), Crc16Modbus(rtu.substr(0, 6)));
}

// A write carries the low 16 bits of any value, a negative one as its two's complement.
struct WordCase {
  const char* name;
  int32_t value;
  const char* word;  // the value's two bytes in the ASCII frame
};

class WriteWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(WriteWordTest, CarriesTheLow16Bits) {
  const WordCase& c = GetParam();
  const std::string ascii = WriteRequestFrame(true, 1, 0x4680, c.value);
  // The value starts at index 9, after the colon, two digits each for station and function and
  // four for the register. The LRC follows it at index 13.
  EXPECT_EQ(ascii.substr(9, 4), c.word);
  EXPECT_EQ(AsciiLrc(ascii.substr(0, 13)), ascii.substr(13, 2));
  const std::string rtu = WriteRequestFrame(false, 1, 0x4680, c.value);
  ASSERT_EQ(rtu.size(), 8u);
  // Bytes reads a pair at a time, and the inserted space only splits the word for reading: "FFF1"
  // becomes "FF F1".
  EXPECT_EQ(rtu.substr(4, 2), Bytes(std::string(c.word).insert(2, " ").c_str()));
  EXPECT_EQ(rtu.substr(6), Crc16Modbus(rtu.substr(0, 6)));
}

// For -100000 the magnitude is 186A0 in hex. Its low 16 bits are 86A0, and their two's complement
// is 7960. In the same way 70000 is 11170, which goes out as 1170.
INSTANTIATE_TEST_SUITE_P(Values, WriteWordTest,
                         ::testing::Values(WordCase{"Minus15", -15, "FFF1"}, WordCase{"Minus1", -1, "FFFF"},
                                           WordCase{"Minus256", -256, "FF00"},
                                           WordCase{"Minus32768", -32768, "8000"},
                                           WordCase{"Minus100000", -100000, "7960"},
                                           WordCase{"Above16Bits", 70000, "1170"},
                                           WordCase{"Top", 65535, "FFFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RequestFrameEdgeTest, RtuFramesAreTheAsciiTextsBytes) {
  // Whatever the numbers, even out of range, the RTU request is the ASCII one in bytes.
  const int stations[] = {0, 1, 247, 255, 300, -1};
  const int32_t registers[] = {0, 0x4700, 0xFFFF, 0x10000, -5};
  const int32_t values[] = {0, 1, 8, 255, 256, 65535, 70000, -1, -256, -70000};
  for (int station : stations) {
    for (int32_t reg : registers) {
      for (int32_t value : values) {
        // The same two expectations run for 300 combinations, so the trace is what tells which
        // numbers failed.
        SCOPED_TRACE(testing::Message() << station << " " << reg << " " << value);
        EXPECT_EQ(ReadRequestFrame(false, station, reg, value),
                  AsciiToRtu(AsciiReadRequest(station, reg, value)));
        EXPECT_EQ(WriteRequestFrame(false, station, reg, value),
                  AsciiToRtu(AsciiWriteRequest(station, reg, value)));
      }
    }
  }
}

struct ReplyCase {
  const char* name;
  const char* ascii;  // without CR LF
  const char* rtu;
  int function;
  std::vector<int32_t> values;  // expected RxValues[0..]; the rest untouched
};

// Values come back unsigned: FFFB is 65531, not -5. An exception reply, function 3 with the high
// bit set, passes the check too, so a caller must look at Function before using the values.
const ReplyCase kReplies[] = {
    {"OneValue", ":0103020140B9", "01 03 02 01 40 B8 24", 3, {0x0140}},
    {"FourValues", ":01030809C409D3FFFB8001D0", "01 03 08 09 C4 09 D3 FF FB 80 01 B4 DF", 3,
     {2500, 2515, 65531, 32769}},
    {"WriteEcho", ":0106100A09C412", "01 06 10 0A 09 C4 AA CB", 6, {}},
    {"Exception", ":0183027A", "01 83 02 C0 F1", 0x83, {}},
};

class ReplyFrameTest : public ::testing::TestWithParam<std::tuple<ReplyCase, bool>> {};

TEST_P(ReplyFrameTest, AcceptedWithFunctionAndValues) {
  const auto& [c, ascii] = GetParam();
  auto values = Sentinels();
  const TReplyCheck check =
      CheckReply(ascii ? Crlf(c.ascii) : Bytes(c.rtu), ascii, 1, values);
  EXPECT_TRUE(check.Accepted());
  EXPECT_EQ(check.Function, c.function);
  // The loop covers the whole array, so a write echo or an exception that stored anything would
  // fail as well.
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t expected = i < c.values.size() ? c.values[i] : Untouched;
    EXPECT_EQ(values[i], expected) << "RxValues[" << i << "]";
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedFrames, ReplyFrameTest,
    ::testing::Combine(::testing::ValuesIn(kReplies), ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Ascii" : "Rtu");
    });

// A reply of n bytes with a correct trailer in either framing.
std::string AsciiReply(const std::string& bytes) {
  // The LRC is computed over the text with its colon already in place, as AsciiLrc expects.
  std::string text = ":";
  for (char b : bytes) text += ByteToHex(static_cast<uint8_t>(b));
  return Crlf(text + AsciiLrc(text));
}
std::string RtuReply(const std::string& bytes) { return bytes + Crc16Modbus(bytes); }

// The announced count and the real number of data bytes are separate, so a reply can contradict
// itself. Data bytes rise from 0x10, which makes each value tell its position: value 0 is 0x1011
// and value 15 is 0x2E2F.
std::string ReadReplyBytes(int station, int byteCount, int dataBytes) {
  std::string bytes = {static_cast<char>(station), 3, static_cast<char>(byteCount)};
  for (int i = 0; i < dataBytes; ++i) bytes.push_back(static_cast<char>(0x10 + i));
  return bytes;
}

struct RejectCase {
  const char* name;
  bool ascii;
  std::string rx;
  TReplyFault fault;  // the first fault the check meets
};

using F = TReplyFault;

// Each reply is built so that the named fault is the one reported, which makes the order of the
// checks part of what is tested.
std::vector<RejectCase> RejectCases() {
  std::string swapped = Bytes("01 03 02 01 40 B8 24");
  std::swap(swapped[5], swapped[6]);
  std::string badCrc = Bytes("01 03 02 01 40 B8 25");
  std::string longBytes = {1, 6};
  longBytes.append(49, '\x00');  // 51 bytes: 51 ASCII pairs with the LRC, 51 RTU bytes
  // Two rows carry a matching checksum over nothing: ":00" holds the LRC of an empty message and
  // FF FF its CRC. They pass that test and must be caught for their length. The 34-byte rows do
  // deliver 34 bytes, so what is refused there is 17 values for an array of 16.
  return {
      {"AsciiNoColon", true, Crlf(";0103020140B9"), F::NoColon},
      {"AsciiEmpty", true, "", F::NoColon},
      {"AsciiBadSum", true, Crlf(":0103020140B8"), F::BadLrc},
      {"AsciiLowerCaseLrc", true, Crlf(":0103020140b9"), F::BadLrc},
      {"AsciiColonOnly", true, Crlf(":"), F::TooShort},
      {"AsciiColonAlone", true, ":", F::TooShort},
      {"AsciiOnePair", true, Crlf(":00"), F::TooShort},
      {"AsciiForeignStation", true, AsciiReply(Bytes("02 03 02 01 40")), F::ForeignStation},
      // The checksum is checked first: another station's frame with a wrong one.
      {"AsciiForeignStationBadLrc", true, Crlf(":0203020140B9"), F::BadLrc},
      {"AsciiTooLong", true, AsciiReply(longBytes), F::TooLong},
      {"AsciiByteCountBeyondData", true, AsciiReply(ReadReplyBytes(1, 16, 4)), F::BadByteCount},
      {"AsciiByteCountBeyond16Values", true, AsciiReply(ReadReplyBytes(1, 34, 34)),
       F::BadByteCount},
      {"AsciiReadWithoutByteCount", true, AsciiReply(Bytes("01 03")), F::NoByteCount},
      // One data byte short: the LRC must not stand in for the missing byte.
      {"AsciiReadOneByteShortOfItsCount", true, AsciiReply(Bytes("01 03 02 AA")),
       F::BadByteCount},
      {"RtuEmpty", false, "", F::TooShort},
      {"RtuOneByte", false, Bytes("01"), F::TooShort},
      {"RtuCrcOnly", false, Bytes("FF FF"), F::TooShort},
      {"RtuOneByteAndCrc", false, RtuReply(Bytes("01")), F::TooShort},
      {"RtuBadCrc", false, badCrc, F::BadCrc},
      {"RtuSwappedCrc", false, swapped, F::BadCrc},
      {"RtuForeignStation", false, RtuReply(Bytes("02 03 02 01 40")), F::ForeignStation},
      {"RtuForeignStationBadCrc", false, Bytes("02 03 02 01 40 B8 24"), F::BadCrc},
      {"RtuTooLong", false, RtuReply(longBytes), F::TooLong},
      {"RtuByteCountBeyondData", false, RtuReply(ReadReplyBytes(1, 16, 4)), F::BadByteCount},
      {"RtuByteCountBeyond16Values", false, RtuReply(ReadReplyBytes(1, 34, 34)),
       F::BadByteCount},
      {"RtuReadWithoutByteCount", false, RtuReply(Bytes("01 03")), F::NoByteCount},
  };
}

class ReplyRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ReplyRejectTest, RejectedForItsFaultAndNothingChanged) {
  const RejectCase& c = GetParam();
  auto values = Sentinels();
  const TReplyCheck check = CheckReply(c.rx, c.ascii, 1, values);
  EXPECT_FALSE(check.Accepted());
  EXPECT_EQ(check.Fault, c.fault) << "named " << ReplyFaultText(check.Fault) << ", not "
                                  << ReplyFaultText(c.fault);
  // CheckReply must finish judging a reply before it stores anything, or a refused one would leave
  // part of its data behind.
  EXPECT_EQ(values, Sentinels());
}

TEST(ReplyFaultTextTest, EveryFaultHasItsOwnText) {
  std::set<std::string> texts;
  // The range relies on None and BadByteCount being the first and last faults; one added after
  // BadByteCount needs the upper bound moved.
  for (int f = static_cast<int>(F::None); f <= static_cast<int>(F::BadByteCount); ++f) {
    const std::string text = ReplyFaultText(static_cast<F>(f));
    // The value -1 names no fault, so its text is the fallback that a fault without a text of its
    // own would share.
    EXPECT_NE(text, ReplyFaultText(static_cast<F>(-1))) << "fault " << f << " has no text";
    EXPECT_TRUE(texts.insert(text).second) << "fault " << f << " shares " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplyRejectTest, ::testing::ValuesIn(RejectCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplyLimitTest : public ::testing::TestWithParam<bool> {
 protected:
  std::string Frame(const std::string& bytes) const {
    return GetParam() ? AsciiReply(bytes) : RtuReply(bytes);
  }
};

TEST_P(ReplyLimitTest, ShortByteCountFillsOnlyItsValues) {
  auto values = Sentinels();
  const TReplyCheck check = CheckReply(Frame(ReadReplyBytes(1, 4, 4)), GetParam(), 1, values);
  ASSERT_TRUE(check.Accepted());
  EXPECT_EQ(values[0], 0x1011);
  EXPECT_EQ(values[1], 0x1213);
  for (size_t i = 2; i < values.size(); ++i) EXPECT_EQ(values[i], Untouched) << i;
}

// Three bytes hold one whole word, 10 11, and the unpaired 12 must not become half of a second
// value.
TEST_P(ReplyLimitTest, OddByteCountDropsLastByte) {
  auto values = Sentinels();
  ASSERT_TRUE(CheckReply(Frame(ReadReplyBytes(1, 3, 3)), GetParam(), 1, values).Accepted());
  EXPECT_EQ(values[0], 0x1011);
  EXPECT_EQ(values[1], Untouched);
}

TEST_P(ReplyLimitTest, SixteenValuesIsTheLimit) {
  auto values = Sentinels();
  ASSERT_TRUE(CheckReply(Frame(ReadReplyBytes(1, 32, 32)), GetParam(), 1, values).Accepted());
  EXPECT_EQ(values[15], 0x2E2F);
  // Bytes after the data are not compared with the byte count.
  auto more = Sentinels();
  // The 44 data bytes and three header bytes stay below the length limit even with the LRC
  // counted, so the surplus is the only unusual thing.
  EXPECT_TRUE(CheckReply(Frame(ReadReplyBytes(1, 32, 44)), GetParam(), 1, more).Accepted());
}

// Station 247 is the byte F7, negative where char is signed, so the comparison must treat it as
// unsigned.
TEST_P(ReplyLimitTest, StationFollowsTheSetting) {
  auto values = Sentinels();
  const std::string reply = Frame(Bytes("F7 03 02 00 2A"));
  EXPECT_EQ(CheckReply(reply, GetParam(), 1, values).Fault, TReplyFault::ForeignStation);
  const TReplyCheck check = CheckReply(reply, GetParam(), 247, values);
  EXPECT_TRUE(check.Accepted());
  EXPECT_EQ(check.Function, 3);
  EXPECT_EQ(values[0], 42);
}


// The question marks take the place of CR LF, so acceptance does not depend on how the frame ends.
TEST(ReplyCheckAsciiTest, CharactersAfterLastPairAreNotExamined) {
  auto values = Sentinels();
  EXPECT_TRUE(CheckReply(":0103020140B9??", true, 1, values).Accepted());
  EXPECT_EQ(values[0], 0x0140);
}

// Fifty is the largest count accepted: 2 + 47 + 1 with the LRC in ASCII, 2 + 48 in RTU, where the
// two CRC bytes are not counted.
TEST_P(ReplyLimitTest, FiftyDecodedValuesAccepted) {
  std::string bytes = {1, 6};
  bytes.append(GetParam() ? 47 : 48, '\x00');  // ASCII counts the LRC pair as a value
  auto values = Sentinels();
  EXPECT_TRUE(CheckReply(Frame(bytes), GetParam(), 1, values).Accepted());
}

INSTANTIATE_TEST_SUITE_P(Framings, ReplyLimitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Ascii" : "Rtu"; });

}  // namespace
