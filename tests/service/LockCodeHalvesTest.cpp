// The lock-code entries' plain logic without windows: the unsigned conversion around one
// parse, the halves of a typed number, the readings and the code text.
#include <gtest/gtest.h>

#include "link/RegisterValue.h"
#include "service/LockCodes.h"

namespace {

TEST(LockCodeHalves, UnsignedModeLastsExactlyOneParse) {
  TSharedState s;
  bool seen = false;
  // The lambda notes the flag while the parse runs, as it is already cleared when the call
  // returns. With it set the minus sign is dropped, so "-2500000" gives 2500000.
  EXPECT_EQ(ParseUnsignedOnce(s, [&] {
              seen = s.ParseUnsigned;
              return ParseValue("-2500000", 0, s.ParseUnsigned);
            }),
            2500000);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(s.ParseUnsigned);
  // If the flag outlived this exception, the next ordinary parse of a negative number would lose
  // its sign.
  EXPECT_THROW(ParseUnsignedOnce(s, [&] { return ParseValue(".", 0, s.ParseUnsigned); }),
               EConvertError);
  EXPECT_FALSE(s.ParseUnsigned) << "cleared on the error's way out too";
}

// The halves are the quotient and remainder by 10000: 2147483647 gives 214748 and 3647. The board
// keeps the first half whole, even above 16 bits.
TEST(LockCodeHalves, NumberSplitIntoTheFirstRegistersPair) {
  struct Case {
    const char* name;
    int32_t v;
    bool posts;
    int32_t first, second;
  } cases[] = {
      {"BelowTenThousand", 42, true, 0, 42},
      {"ExactlyTenThousand", 10000, true, 1, 0},
      {"EightDigits", 99999999, true, 9999, 9999},
      {"TenDigits", 2147483647, true, 214748, 3647},
      {"Zero", 0, true, 0, 0},
      {"Invalid", InvalidValue, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int32_t base : {CodeFirstRegister, PasswordFirstRegister}) {
      // A new board for each round, so the zeros expected for InvalidValue show that nothing was
      // posted.
      TRequestBoard b;
      EXPECT_EQ(PostNumberAsHalves(b, base, c.v), c.posts);
      EXPECT_EQ(b.WritePending, c.posts);
      EXPECT_EQ(b.FirstWritePending, c.posts);
      EXPECT_EQ(b.SecretWriteMode, c.posts);
      EXPECT_EQ(b.FirstWriteAddr, c.posts ? base : 0);
      EXPECT_EQ(b.FirstWriteValue, c.first);
      EXPECT_EQ(b.WriteAddr, c.posts ? base + 1 : 0);
      EXPECT_EQ(b.WriteValue, c.second);
    }
  }
}

TEST(LockCodeHalves, ReadingsAndCodeTexts) {
  // Each reading is held against every named state, so values such as 5 or 0xFFFF must match none
  // of them.
  for (int v : {-1, 0, 1, 2, 3, 4, 5, 0xFFFF}) {
    const TChangeCodeState state = ChangeCodeStateOf(v);
    EXPECT_EQ(state == TChangeCodeState::AskConfirm, v == 2) << v;
    EXPECT_EQ(state == TChangeCodeState::Taken, v == 3) << v;
    EXPECT_EQ(state == TChangeCodeState::EnterAgain, v == 4) << v;
    const TUnlockState unlock = UnlockStateOf(v);
    EXPECT_EQ(unlock == TUnlockState::Unlocked, v == 1) << v;
    EXPECT_EQ(unlock == TUnlockState::Locked, v == 0) << v;
  }
  // Codes from 32768 up show as signed 16-bit numbers: 65535 - 65536 = -1. A zero code shows as
  // asterisks.
  struct Text {
    int code;
    const char* text;
  } texts[] = {{0, "****"}, {1, "1"}, {32767, "32767"}, {32768, "-32768"}, {65535, "-1"}};
  for (const Text& t : texts) EXPECT_EQ(SecretCodeText(t.code), t.text) << t.code;
}

}  // namespace
