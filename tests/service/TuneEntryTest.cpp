// Enter in the calibration edits: the value posted as an unlock-then-write pair, and the
// edit showing the controller's value once the calibration block is read again.
#include "service/LockCodes.h"
#include "tests/service/TuneFixture.h"

namespace tunetest {
namespace {

// One entry and its outcome: value is the 16-bit register word held as an unsigned number, so a
// negative entry appears as its two's complement.
struct EntryRow {
  const char* name;
  const char* edit;
  const char* typed;
  int reg;
  int value;
  const char* shown;  // the edit after the block is read again
};

class TuneEntry : public TuneTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(TuneEntry, PostsTheValueAfterTheUnlockWordAndShowsItReadBack) {
  const EntryRow& r = GetParam();
  ConnectAndOpen();
  const size_t from = Mark();
  EnterInDialog(r.edit, r.typed);
  // Checked before the clock is moved on: the board holds the entry's own register and value, and
  // FirstWritePending tells that the unlock word has still to go out ahead of it.
  EXPECT_EQ(State().Board.WriteAddr, r.reg);
  EXPECT_EQ(State().Board.WriteValue, r.value);
  EXPECT_TRUE(State().Board.FirstWritePending);

  ASSERT_TRUE(Handled([&](const auto& q) { return IsWrite(q, r.reg, r.value); }));
  const std::vector<std::pair<int, int>> expected = {
      {UnlockRegister, DeliveredTuneUnlockWord}, {r.reg, r.value}};
  EXPECT_EQ(WritePairs(from), expected);
  EXPECT_EQ(Regs().Peek(r.reg), r.value);

  TuneEdit(r.edit)->setText("junk");  // so that only the re-read can bring the value
  ASSERT_TRUE(BlockRead());
  EXPECT_EQ(TuneEdit(r.edit)->text(), r.shown);
  EXPECT_FALSE(State().Flags.TuneScan);
}

// TCAGain, RTDAGAIN and TCBCold are written in tenths: 1.5 becomes 15, and -0.5 becomes -5, sent
// as 65536 - 5 = 65531. Surplus decimals are cut, not rounded, so 2.57 gives 25 and reads back as
// 2.5, and the whole-number TCAOffset turns 7.9 into 7. OUTINVERT takes hexadecimal digits and
// shows four of them in capitals; of 1A2B9 only 1A2B counts, which is 6699.
INSTANTIATE_TEST_SUITE_P(
    Edits, TuneEntry,
    ::testing::Values(EntryRow{"TCBOffsetWhole", "TCBOffset", "12", 0x4814, 12, "12"},
                      EntryRow{"TCAGainOneDecimal", "TCAGain", "1.5", 0x4812, 15, "1.5"},
                      EntryRow{"RTDAGainNegative", "RTDAGAIN", "-0.5", 0x4818, 65531, "-0.5"},
                      EntryRow{"TCAOffsetDecimalsCut", "TCAOffset", "7.9", 0x4811, 7, "7"},
                      EntryRow{"TCBColdDecimalsCut", "TCBCold", "2.57", 0x480B, 25, "2.5"},
                      EntryRow{"OutInvertHex", "OUTINVERT", "00ff", 0x4821, 255, "00FF"},
                      EntryRow{"OutInvertShort", "OUTINVERT", "ff", 0x4821, 255, "00FF"},
                      EntryRow{"OutInvertFiveCharacters", "OUTINVERT", "1A2B9", 0x4821, 6699,
                               "1A2B"}),
    [](const auto& info) { return std::string(info.param.name); });

class TuneEntryRules : public TuneTest {};

TEST_F(TuneEntryRules, TextThatIsNoValuePostsNothingAndLeavesAPendingWriteAlone) {
  ConnectAndOpen();
  for (const char* edit : {"TCAOffset", "TCAGain", "RTDBGain"}) {
    SCOPED_TRACE(edit);
    State().Board.Post(0x1000, 77);  // a panel's write, not yet sent
    // A copy, so that the fields can be compared after the entry; the hand-driven clock keeps the
    // posted write from being sent in between.
    const TRequestBoard before = State().Board;
    EnterInDialog(edit, "abc");
    EXPECT_EQ(State().Board.WriteAddr, before.WriteAddr);
    EXPECT_EQ(State().Board.WriteValue, before.WriteValue);
    EXPECT_EQ(State().Board.WritePending, before.WritePending);
    EXPECT_EQ(State().Board.FirstWritePending, before.FirstWritePending);
    EXPECT_EQ(TuneEdit(edit)->text(), "abc");
    // Dropped by hand, so the posted write neither goes out nor carries over to the next edit.
    State().Board.WritePending = false;
  }
  EXPECT_TRUE(Boxes().Shown.empty());
}

TEST_F(TuneEntryRules, AnEntryReplacesAPendingLockPasswordWhole) {
  ConnectAndOpen();
  const size_t from = Mark();
  ASSERT_TRUE(PostNumberAsHalves(State().Board, 0x4642, 51234));  // not yet sent
  EnterInDialog("TCAGain", "1.5");
  ASSERT_TRUE(Handled([&](const auto& q) { return IsWrite(q, 0x4812, 15); }));
  // The comparison is exact, so a half of 51234 sent before or between these two writes would fail
  // it.
  const std::vector<std::pair<int, int>> expected = {
      {UnlockRegister, DeliveredTuneUnlockWord}, {0x4812, 15}};
  EXPECT_EQ(WritePairs(from), expected);
}

TEST_F(TuneEntryRules, OnlyEnterPosts) {
  ConnectAndOpen();
  TNumEdit* e = TuneEdit("TCBOffset");
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, "12");
  QTest::keyClick(e, Qt::Key_Tab);
  QTest::keyClick(e, Qt::Key_Escape);
  // The clock has not moved since the keys, so a posted write would still be pending here.
  EXPECT_FALSE(State().Board.WritePending);
  EXPECT_EQ(e->text(), "12");
}

// Two values entered one after the other: the block read again after the first leaves
// the second, being typed, alone; its Enter writes it as typed, and the block read after
// that shows it.
TEST_F(TuneEntryRules, TheReReadLeavesTheEntryBeingTypedAndEnterWritesItAsTyped) {
  // Read back, 3 shows as 0.3, so a reply that overwrote the entry could not be mistaken for the
  // typed 5.5.
  Regs().Set(0x4812, 3);
  ConnectAndOpen();
  // A widget has focus only in the active window, and the hasFocus check below depends on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Tune()));
  EnterInDialog("TCAOffset", "7");
  TNumEdit* gain = TuneEdit("TCAGain");
  gain->setFocus();
  ASSERT_TRUE(gain->hasFocus());
  gain->selectAll();
  QTest::keyClicks(gain, "5.5");
  ASSERT_TRUE(Handled([](const auto& q) { return IsWrite(q, 0x4811, 7); }));
  ASSERT_TRUE(BlockRead());
  EXPECT_EQ(TuneEdit("TCAOffset")->text(), "7");
  EXPECT_EQ(gain->text(), "5.5") << "the reply left the entry being typed";

  const size_t from = Mark();
  QTest::keyClick(gain, Qt::Key_Return);
  ASSERT_TRUE(Handled([](const auto& q) { return IsWrite(q, 0x4812, 55); }));
  const std::vector<std::pair<int, int>> expected = {{UnlockRegister, DeliveredTuneUnlockWord},
                                                     {0x4812, 55}};
  EXPECT_EQ(WritePairs(from), expected);
  Regs().Set(0x4812, 56);  // so that only the re-read can show it
  ASSERT_TRUE(BlockRead());
  EXPECT_EQ(gain->text(), "5.6") << "after Enter the next reply shows the controller's value";
}

TEST_F(TuneEntryRules, ANumberBeyondTheConversionShowsItsErrorAndPostsNothing) {
  ConnectAndOpen();
  // Unlike abc this is a proper number, but far above 2147483647, the largest signed 32-bit
  // integer; the failure is reported in a box and not passed over in silence.
  EnterInDialog("TCAOffset", "99999999999");
  EXPECT_FALSE(State().Board.WritePending);
  ASSERT_EQ(Boxes().Shown.size(), 1u);
  EXPECT_EQ(Boxes().Shown[0].Kind, TRecordingMessageBoxes::TKind::Error);
}

TEST_F(TuneEntryRules, TheBlockFillsTheEditsAfterConnectingWhileTheDialogIsHidden) {
  // The dialog has to exist before connecting, since the first pass through the block is what
  // fills its edits.
  Tune();
  for (auto [reg, value] : std::vector<std::pair<int, int>>{
           {0x4811, 3}, {0x4812, 12}, {0x4814, 0xFFFE}, {0x4815, 9}, {0x480A, 1},
           {0x480B, 2}, {0x4817, 4}, {0x4818, 5}, {0x4819, 6}, {0x481A, 7}, {0x4821, 0xA5}})
    Regs().Set(reg, static_cast<uint16_t>(value));
  Connect();
  ASSERT_TRUE(RunUntil([&] { return ReadsOf(StatusRegister) > 0; }));
  EXPECT_FALSE(Tune().isVisible());
  // TCAOffset and TCBOffset are whole signed numbers, so 0xFFFE reads as -2; the other numeric
  // edits show tenths, 12 as 1.2 and 9 as 0.9, and 0xA5 is padded to 00A5.
  const std::vector<std::pair<const char*, const char*>> shown = {
      {"TCAOffset", "3"},   {"TCAGain", "1.2"},    {"TCBOffset", "-2"}, {"TCBGain", "0.9"},
      {"TCACold", "0.1"},   {"TCBCold", "0.2"},    {"RTDAOFFSET", "0.4"}, {"RTDAGAIN", "0.5"},
      {"RTDBOffset", "0.6"}, {"RTDBGain", "0.7"},  {"OUTINVERT", "00A5"}};
  for (auto [edit, text] : shown) EXPECT_EQ(TuneEdit(edit)->text(), text) << edit;
}

}  // namespace
}  // namespace tunetest
