// The command buttons: each posts its pair without confirmation; a tuning command keeps
// the calibration block polled until the status reads above 16; closing the dialog ends
// the polling; the power reset disconnects and closes the dialog.
#include "tests/service/TuneFixture.h"

namespace tunetest {
namespace {

class TuneCommand : public TuneTest {
 protected:
  // Runs until the scan has gone back to the monitor steps for a while, so that no
  // further pass through the calibration block can follow.
  bool ScanSettled() {
    return RunUntil([&] { return !State().Flags.TuneScan; }) &&
           (RunFor(3000), !State().Flags.TuneScan);
  }
};

struct ButtonRow {
  const char* button;
  int reg;
  int value;
};

TEST_F(TuneCommand, EveryButtonPostsItsCommandAfterTheUnlockWordWithoutConfirmation) {
  ConnectAndOpen();
  const ButtonRow rows[] = {
      {"Button1", 0x4808, 9},      {"Button3", 0x4808, 13},
      {"Button4", 0x4808, 10},     {"Button2", 0x4808, 14},
      {"AdjustBt", 0x4809, DeliveredClearAdjustWord},
      {"RestoreBt", 0x47F2, DeliveredRestoreDefaultWord},
      {"SecretRstBt", 0x47F2, DeliveredSecretResetWord},
  };
  for (const ButtonRow& r : rows) {
    SCOPED_TRACE(r.button);
    const size_t from = Mark();
    QTest::mouseClick(TuneButton(r.button), Qt::LeftButton);
    EXPECT_TRUE(Module().Service.TuneCommandActive);
    ASSERT_TRUE(Handled([&](const auto& q) { return IsWrite(q, r.reg, r.value); }));
    const std::vector<std::pair<int, int>> expected = {
        {UnlockRegister, DeliveredTuneUnlockWord}, {r.reg, r.value}};
    EXPECT_EQ(WritePairs(from), expected);
    for (size_t i = from; i < Requests().size(); ++i)
      EXPECT_EQ(Requests()[i].Exception, 0) << "request " << i;
    EXPECT_TRUE(Boxes().Shown.empty());
    ASSERT_TRUE(RunUntil([&] { return !Module().Service.TuneCommandActive; }));
  }
}

TEST_F(TuneCommand, TuningPollsTheBlockWhileTheStatusReadsSixteenOrLessAndOnceMore) {
  for (int busyReads : {1, 3}) {
    SCOPED_TRACE(busyReads);
    ConnectAndOpen();
    ASSERT_TRUE(ScanSettled());
    Regs().SetTuneCommandReads(busyReads);
    const size_t from = Mark();
    QTest::mouseClick(TuneButton("Button1"), Qt::LeftButton);  // "TC_A Off Tune"
    ASSERT_TRUE(ScanSettled());
    const std::vector<std::pair<int, int>> expected = {
        {UnlockRegister, DeliveredTuneUnlockWord}, {StatusRegister, 9}};
    EXPECT_EQ(WritePairs(from), expected);
    // busyReads readings of 9, one of 17, then one more pass through the block.
    EXPECT_EQ(ReadsOf(StatusRegister, from), static_cast<size_t>(busyReads) + 2);
    EXPECT_EQ(ReadsOf(0x4811, from), static_cast<size_t>(busyReads) + 2);
    EXPECT_FALSE(Module().Service.TuneCommandActive);
    QTest::mouseClick(Main().StartBt(), Qt::LeftButton);  // disconnect for the next row
  }
}

TEST_F(TuneCommand, ClosingTheDialogDuringACommandEndsThePollingAtTheNextStatusStep) {
  Regs().SetTuneCommandReads(1000000);  // the controller never finishes
  ConnectAndOpen();
  QTest::mouseClick(TuneButton("Button3"), Qt::LeftButton);
  ASSERT_TRUE(ReadHandled(StatusRegister));
  ASSERT_TRUE(ReadHandled(StatusRegister));  // still polling
  EXPECT_TRUE(Module().Service.TuneCommandActive);

  Tune().close();
  EXPECT_FALSE(Module().Service.TuneCommandActive);
  EXPECT_FALSE(Tune().isVisible());
  const size_t closed = Mark();
  ASSERT_TRUE(ScanSettled());
  EXPECT_EQ(ReadsOf(StatusRegister, closed), 1u);
}

TEST_F(TuneCommand, PowerResetDisconnectsClosesTheDialogAndShowsTheVersionPanel) {
  ConnectAndOpen();
  DoubleClick("VersionPL");
  ASSERT_TRUE(Shown("PasswordPL"));
  QTest::mouseClick(TuneButton("PowerRstBt"), Qt::LeftButton);
  EXPECT_TRUE(Boxes().Shown.empty());  // no confirmation
  ASSERT_TRUE(RunUntil([&] { return !State().Connected; }));
  const auto writes = WritePairs();
  ASSERT_GE(writes.size(), 2u);
  const std::vector<std::pair<int, int>> tail(writes.end() - 2, writes.end());
  const std::vector<std::pair<int, int>> expected = {
      {UnlockRegister, DeliveredTuneUnlockWord}, {0x481F, 1}};
  EXPECT_EQ(tail, expected);
  EXPECT_FALSE(Tune().isVisible());
  EXPECT_FALSE(Module().Service.TuneCommandActive);
  EXPECT_FALSE(Shown("PasswordPL"));
  EXPECT_TRUE(Shown("VersionPL"));
  EXPECT_EQ(Main().StartBt()->text(), "Connect");

  // The line stays as it was: connecting again scans as before.
  const size_t from = Mark();
  Connect();
  EXPECT_GT(ReadsOf(0x4700, from), 0u);
  EXPECT_TRUE(Boxes().Shown.empty());
}

TEST_F(TuneCommand, CommandsStillPostAfterDisconnectingAndTheNextConnectDropsThem) {
  ConnectAndOpen();
  QTest::mouseClick(Main().StartBt(), Qt::LeftButton);  // disconnect, dialog left open
  ASSERT_FALSE(State().Connected);
  QTest::mouseClick(TuneButton("Button4"), Qt::LeftButton);
  EnterInDialog("TCAGain", "2.0");
  EXPECT_TRUE(State().Board.WritePending);
  const size_t from = Mark();
  RunFor(2000);
  EXPECT_EQ(Mark(), from);  // nothing sent while disconnected
  Connect();
  for (const auto& w : WritePairs(from)) EXPECT_NE(w.first, 0x4812);
}

}  // namespace
}  // namespace tunetest
