// The lock-password entry under "Secret Setup": the typed number goes out as its halves
// div and mod 10000 to 0x4642 and 0x4643; the entry is put away after Enter.
#include "LockCodeFixture.h"
#include "link/RegisterValue.h"

namespace lockcodestest {
namespace {

struct HalvesCase {
  const char* name;
  const char* typed;
  bool posts;
  int first, second;  // the board's halves
  // Differs from first only when that half exceeds 65535: 214748 - 3 * 65536 = 18140 is what the
  // controller gets.
  int wireFirst;      // 0x4642 as sent: the low 16 bits
};

class LockPasswordHalves : public LockCodeTest, public ::testing::WithParamInterface<HalvesCase> {};

TEST_P(LockPasswordHalves, PostedAsTwoHalvesAndTheEntryPutAway) {
  const HalvesCase& c = GetParam();
  Connect();
  // Taken before the entry, so the writes counted from here are those that follow it.
  const size_t mark = Mark();
  EnterLockPassword(c.typed);
  EXPECT_TRUE(SetupBt()->isVisible());
  EXPECT_FALSE(LockPassword()->isVisible());
  EXPECT_EQ(LockPassword()->text(), "");
  EXPECT_FALSE(State().ParseUnsigned);
  EXPECT_TRUE(Boxes().Shown.empty());
  const TRequestBoard& b = State().Board;
  // Text that is no number is dropped silently: no message box, nothing on the board, yet the
  // entry is put away as after a good one.
  if (!c.posts) {
    EXPECT_FALSE(b.WritePending);
    EXPECT_FALSE(b.SecretWriteMode);
    // Lets the link run for a while, since a write sent late would be missed by looking at the
    // board alone.
    RunFor(1000);
    EXPECT_TRUE(Writes(mark).empty());
    return;
  }
  // The board is looked at before BlockRead lets the link run, while both halves are still
  // pending.
  EXPECT_EQ(b.FirstWriteAddr, 0x4642);
  EXPECT_EQ(b.FirstWriteValue, c.first);
  EXPECT_EQ(b.WriteAddr, 0x4643);
  EXPECT_EQ(b.WriteValue, c.second);
  EXPECT_TRUE(b.SecretWriteMode && b.FirstWritePending && b.WritePending);
  ASSERT_TRUE(BlockRead());
  // The order counts as well: the first half must reach 0x4642 before the second reaches 0x4643,
  // and no other lock-code write may join them.
  const std::vector<std::pair<int, int>> expected{{0x4642, c.wireFirst}, {0x4643, c.second}};
  EXPECT_EQ(LockWrites(mark), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockPasswordHalves,
    ::testing::Values(
        HalvesCase{"FourDigitsOnlySecondHalf", "1234", true, 0, 1234, 0},
        HalvesCase{"EightDigits", "12345678", true, 1234, 5678, 1234},
        HalvesCase{"LeadingZerosChangeNothing", "0001230045", true, 123, 45, 123},
        HalvesCase{"MinusSignIgnored", "-12345678", true, 1234, 5678, 1234},
        HalvesCase{"DecimalsCut", "12345678.999", true, 1234, 5678, 1234},
        HalvesCase{"NineDigitsFirstHalfOfFive", "123456789", true, 12345, 6789, 12345},
        HalvesCase{"TenDigitsFirstHalfReducedOnTheWire", "2147483647", true, 214748, 3647,
                   214748 & 0xFFFF},
        HalvesCase{"LetterPostsNothing", "12a4", false, 0, 0, 0},
        HalvesCase{"EmptyPostsNothing", "", false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockCodeTest, SetupButtonCoversTheMaskedEntryAtStart) {
  QPushButton* bt = SetupBt();
  QLineEdit* edit = LockPassword();
  EXPECT_TRUE(bt->isVisible());
  // A widget covered by a sibling still reports itself visible, so the stacking order is tested by
  // asking which child lies at the middle of the edit.
  EXPECT_EQ(Main().childAt(edit->geometry().center()), bt) << "only the button is seen";
  EXPECT_EQ(bt->text(), "Secret Setup");
  EXPECT_TRUE(bt->font().bold());
  EXPECT_TRUE(bt->geometry().contains(edit->geometry())) << "the button lies over the edit";
  EXPECT_EQ(edit->parentWidget(), &Main()) << "outside every panel the lock level hides";
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(edit->styleSheet().contains("lineedit-password-character: 35")) << "shown as '#'";
  QTest::mouseClick(bt, Qt::LeftButton);
  EXPECT_FALSE(bt->isVisible());
  EXPECT_TRUE(edit->isVisible());
  // The operator can type at once after the click; without the focus the keys would go elsewhere.
  EXPECT_EQ(Main().focusWidget(), edit);
}

TEST_F(LockCodeTest, OnlyEnterPutsTheEntryAway) {
  Connect();
  const size_t mark = Mark();
  QTest::mouseClick(SetupBt(), Qt::LeftButton);
  QTest::keyClicks(LockPassword(), "1234");
  // Tab moves the focus on and Escape is a common cancel key; neither may post the number or close
  // the entry.
  QTest::keyClick(LockPassword(), Qt::Key_Tab);
  QTest::keyClick(LockPassword(), Qt::Key_Escape);
  EXPECT_TRUE(LockPassword()->isVisible());
  EXPECT_EQ(LockPassword()->text(), "1234");
  EXPECT_FALSE(State().Board.WritePending);
  RunFor(1000);
  EXPECT_TRUE(Writes(mark).empty());
}

struct ConversionCase {
  // The two texts that raise an error instead of being dropped silently: a lone point, and
  // 2147483648, one more than a signed 32-bit number can hold.
  const char* name;
  const char* typed;
  const char* message;
};

class LockPasswordConversionError : public LockCodeTest,
                                    public ::testing::WithParamInterface<ConversionCase> {};

// The error box ends the handler: nothing posted, the entry still open with its text,
// and the unsigned mode over, so a parameter box's -5.0 still gives 65486.
TEST_P(LockPasswordConversionError, EndsTheHandlerAndTheUnsignedModeWithIt) {
  const ConversionCase& c = GetParam();
  Connect();
  const size_t mark = Mark();
  EnterLockPassword(c.typed);
  // Asserted, as the next lines index the first box.
  ASSERT_EQ(Boxes().Shown.size(), 1u);
  EXPECT_EQ(Boxes().Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
  EXPECT_EQ(Boxes().Shown[0].Text, c.message);
  EXPECT_FALSE(State().ParseUnsigned);
  EXPECT_FALSE(State().Board.WritePending);
  EXPECT_FALSE(State().Board.SecretWriteMode);
  // The first half's address is still 0, so the handler did not get as far as posting even part of
  // the number.
  EXPECT_EQ(State().Board.FirstWriteAddr, 0);
  EXPECT_TRUE(LockPassword()->isVisible());
  EXPECT_EQ(LockPassword()->text(), c.typed);
  EXPECT_FALSE(SetupBt()->isVisible());

  // One decimal makes -5.0 the number -50, sent as 65536 - 50 = 65486. Were the unsigned mode
  // still on, the sign would be lost and 50 would come out.
  EXPECT_EQ(Main().ParseValue("-5.0", 1), 65486);
  TypeAndEnter("InputOfs1", "-5.0");  // one decimal
  // The same value once more by way of a real parameter box, out to the controller's register
  // 0x1020.
  ASSERT_TRUE(WriteRefreshed(0x1020, 65486));
  EXPECT_TRUE(LockWrites(mark).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockPasswordConversionError,
    ::testing::Values(ConversionCase{"LonePoint", ".", "'' is not a valid integer value"},
                      ConversionCase{"BeyondThirtyOneBits", "2147483648",
                                     "'2147483648' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lockcodestest
