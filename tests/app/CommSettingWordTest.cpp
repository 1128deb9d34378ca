// The serial-settings word: the words OK writes for the dialog's choices (stop-bit rule
// included) and the choices a word read from the settings file gives.
#include <gtest/gtest.h>

#include "link/CommSettingWord.h"

namespace {

struct EncodeCase {
  TCommSettings chosen;
  int expectedStopBit;  // after the stop-bit rule
  int32_t word;
};

class CommSettingEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(CommSettingEncode, StopBitRuleThenWord) {
  const EncodeCase& c = GetParam();
  TCommSettings s = c.chosen;
  TCommSettingWord::ApplyStopBitRule(s);
  EXPECT_EQ(s.StopBitIndex, c.expectedStopBit);
  EXPECT_EQ(TCommSettingWord::Encode(s), c.word);
}

// {Address, Baud, Parity, BitLen, StopBit, ModBus}
INSTANTIATE_TEST_SUITE_P(
    Cases, CommSettingEncode,
    ::testing::Values(
        EncodeCase{{1, 2, 1, 0, 0, 0}, 0, 421},      // factory: 7E1 9600 ASCII
        EncodeCase{{17, 3, 1, 1, 1, 1}, 0, 4407},    // 8 bits with parity: one stop bit
        EncodeCase{{1, 2, 0, 0, 0, 0}, 1, 416},      // 7 bits without parity: two
        EncodeCase{{1, 2, 0, 1, 1, 0}, 1, 0x0100 + 0x20},  // 8N2 stays
        EncodeCase{{1, 2, 2, 0, 1, 0}, 1, 0x0100 + 0x80 + 0x20 + 0x08},  // 7O2 stays
        EncodeCase{{247, 6, 2, 1, 0, 1}, 0, 247 * 256 + 0x60 + 0x08 + 0x02 + 1}));

struct DecodeCase {
  int32_t word;
  TCommSettings expected;
};

class CommSettingDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CommSettingDecode, Choices) {
  EXPECT_EQ(TCommSettingWord::Decode(GetParam().word), GetParam().expected);
}

// Bit 7 stands as read here; the dialog's RTU rule makes 65535 show "8 bits".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommSettingDecode,
    ::testing::Values(DecodeCase{421, {1, 2, 1, 0, 0, 0}},
                      DecodeCase{65535, {247, 6, 2, 0, 0, 1}},  // address and lists clamped
                      DecodeCase{0, {1, 0, 0, 1, 1, 0}},        // address 0 gives 1
                      DecodeCase{290, {1, 2, 0, 1, 1, 1}},
                      DecodeCase{4407, {17, 3, 1, 1, 0, 1}},
                      DecodeCase{-1, {1, 6, 2, 0, 0, 1}}));  // hand-edited: address 1

TEST(CommSettingWord, FactoryIs421) {
  EXPECT_EQ(TCommSettingWord::Encode(TCommSettingWord::Factory()), FactoryCommSettingWord);
  EXPECT_EQ(FactoryCommSettingWord, 421);
}

}  // namespace
