// Reply handling: routing by the step of the read, the firmware version text, the
// acknowledgement stages, exception replies, the upload, and pauses across a reconnect.
#include "link/GuardWords.h"
#include "link/LinkFixture.h"

namespace linktest {
namespace {

// Tests change state while a request is in flight. The change counts only once AnswerLastAndRun
// delivers the reply and the next turn is chosen, so a posted write goes out on the following
// answer and its echo is handled on the one after that.
class ReplyHandling : public LinkFixture {
 protected:
  // Connected, the version read answered; the next request is the read of step 0.
  void ConnectPastVersion() {
    Connect();
    AnswerLastAndRun(0x0140);
  }
  // Answers reads until the next request is a write (at most n turns).
  void RunUntilWrite(int n = 10) {
    // Function 3 is a read. The bound n keeps a write that never comes from looping forever; the
    // caller's checks on Last then fail.
    for (int i = 0; i < n && Last().Function == 3; ++i) AnswerLastAndRun();
  }
};

struct TRouteCase {
  int32_t Step;
  const char* Routine;
};

class Routing : public LinkFixture, public ::testing::WithParamInterface<TRouteCase> {};

TEST_P(Routing, ReadReplyGoesToTheOwnerOfItsStep) {
  Connect();
  AnswerLastAndRun(0x0140);
  // The scan moves on from the preset step, so 6 leads to 7 and 53 to 54. Without SecretScan step
  // 7 would be skipped, and without ProgReading step 54 would not be reached.
  state.iScanStep = GetParam().Step - 1;  // the next read is the step under test
  state.Flags.ProgReading = true;         // keep every block in the cycle
  state.Flags.SecretScan = true;
  // Step 0 is in flight; its reply moves the scan to the step under test.
  AnswerLastAndRun();
  receiver.Routed.clear();
  AnswerLastAndRun(0x1234);
  ASSERT_EQ(receiver.Routed.size(), 1u);
  EXPECT_EQ(receiver.Routed[0].Routine, std::string(GetParam().Routine));
  EXPECT_EQ(receiver.Routed[0].Step, GetParam().Step);
  EXPECT_EQ(receiver.Routed[0].Value0, 0x1234);
}

// Each block is tested at both ends, where an off-by-one in the routing would show; Monitor starts
// at 1 because step 0 is already in flight when the test presets the scan.
INSTANTIATE_TEST_SUITE_P(Blocks, Routing,
                         ::testing::Values(TRouteCase{1, "Monitor"}, TRouteCase{6, "Monitor"},
                                           TRouteCase{7, "Secret"}, TRouteCase{11, "Secret"},
                                           TRouteCase{12, "Param"}, TRouteCase{41, "Param"},
                                           TRouteCase{42, "Tune"}, TRouteCase{53, "Tune"},
                                           TRouteCase{54, "Prog"}, TRouteCase{72, "Prog"}));

struct TVersionCase {
  int Value;
  const char* Text;
};

class VersionText : public LinkFixture, public ::testing::WithParamInterface<TVersionCase> {};

TEST_P(VersionText, MajorInDecimalMinorAsTwoHexDigits) {
  Connect();
  AnswerLastAndRun(GetParam().Value);
  EXPECT_EQ(receiver.Version, GetParam().Text);
}

// The high byte is printed in decimal and the low byte as two hex digits: 0x0A05 splits into 10
// and 05, and 0x010A into 1 and 0A.
INSTANTIATE_TEST_SUITE_P(Values, VersionText,
                         ::testing::Values(TVersionCase{0x0140, "1.40"}, TVersionCase{0x010A, "1.0A"},
                                           TVersionCase{0x0A05, "10.05"},
                                           TVersionCase{0x0050, "0.50"}));

TEST_F(ReplyHandling, ReadSettingDuringAReadKeepsTheReplyAtItsOwnStep) {
  ConnectPastVersion();  // step 0 in flight
  // "Read Setting": the download starts with the next read turn.
  state.Flags.ProgReading = true;
  // Moves the scan on while step 0 still waits for its reply. A handler that took the step from
  // iScanStep would file that reply under 53.
  state.iScanStep = ProgScanBase - 1;
  AnswerLastAndRun();
  ASSERT_EQ(receiver.Routed.size(), 2u);
  EXPECT_EQ(receiver.Routed[1].Routine, "Monitor");
  EXPECT_EQ(receiver.Routed[1].Step, 0);
  EXPECT_EQ(Last().Register, 0x4668);  // step 54
  EXPECT_EQ(state.iScanStep, 54);
}

TEST_F(ReplyHandling, ReadReplyLeavesTheBoardAlone) {
  ConnectPastVersion();
  state.Board.FirstWritePending = true;
  state.Board.SecretWriteMode = false;
  AnswerLastAndRun();
  EXPECT_TRUE(state.Board.FirstWritePending);
  EXPECT_FALSE(state.Board.WritePending);
}

// CommSettingPending and WritePending tell what is queued before the exception; NextRegister is
// the request expected right after it. 0x4708 is the read of step 1 and 0x4820 the serial-settings
// write sent again.
struct TExceptionCase {
  const char* Name;
  bool CommSettingPending;
  bool WritePending;
  int NextRegister;
  bool WritePendingAfter;
};

// GoogleTest prints a parameter through this function, so a failure shows the case name and not
// raw bytes.
void PrintTo(const TExceptionCase& c, std::ostream* os) { *os << c.Name; }

class ExceptionReply : public ReplyHandling,
                       public ::testing::WithParamInterface<TExceptionCase> {};

TEST_P(ExceptionReply, DropsThePendingWriteUnlessItIsTheSerialSettings) {
  const TExceptionCase& c = GetParam();
  ConnectPastVersion();
  for (int i = 0; i < 5; ++i) AnswerLastAndRun();  // steps 0..4 read, step 5 in flight
  state.Flags.FullScan = false;
  if (c.WritePending) state.Board.Post(0x100A, 2500);
  if (c.CommSettingPending) {
    state.Board.CommSettingWord = 421;
    state.Board.CommSettingPending = true;
    state.Board.WritePending = true;
  }
  AnswerLastAndRun();  // step 5 answered; the write goes out
  if (c.WritePending || c.CommSettingPending) {
    ASSERT_EQ(Last().Function, 6);
  }

  // 0x86 is function 6 with the high bit set, the Modbus mark of an exception reply, and the last
  // byte is the exception code. The Read case gets the same bytes although its request in flight
  // is a read.
  Answer(Pdu({1, 0x86, 2}));
  clock.RunPending();
  EXPECT_EQ(Last().Register, c.NextRegister);
  EXPECT_EQ(state.Board.WritePending, c.WritePendingAfter);
  EXPECT_EQ(state.Board.CommSettingPending, c.CommSettingPending);
  // A dropped write or a failed read restarts the scan, with step 1 as the next request, and asks
  // for a full scan. A refused serial-settings write stays queued instead and goes out again.
  if (!c.CommSettingPending) {
    EXPECT_TRUE(state.Flags.FullScan);
    EXPECT_EQ(state.iScanStep, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pending, ExceptionReply,
    ::testing::Values(TExceptionCase{"Read", false, false, 0x4708, false},
                      TExceptionCase{"PlainWrite", false, true, 0x4708, false},
                      TExceptionCase{"SerialSettings", true, false, 0x4820, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A refused first write drops its whole pair: a later plain write goes out alone, never
// behind the old pair's first write.
class ExceptionOnAPair : public ReplyHandling, public ::testing::WithParamInterface<bool> {};

TEST_P(ExceptionOnAPair, DropsTheWholePairSoALaterWriteGoesAlone) {
  const bool lockCodePair = GetParam();
  ConnectPastVersion();
  // TuneShown picks the calibration pair, whose first write is the unlock word to 0x47F1; the
  // lock-code pair sends FirstWriteAddr and FirstWriteValue, which the calibration pair leaves
  // unused.
  state.TuneShown = !lockCodePair;
  state.Board.FirstWriteAddr = 0x4642;
  state.Board.FirstWriteValue = 12;
  state.Board.FirstWritePending = true;
  state.Board.SecretWriteMode = lockCodePair;
  state.Board.Post(0x4643, 3456);
  AnswerLastAndRun();  // the first write of the pair goes out
  ASSERT_EQ(Last().Function, 6);
  EXPECT_EQ(Last().Register, lockCodePair ? 0x4642 : 0x47F1);
  Answer(Pdu({1, 0x86, 3}));
  clock.RunPending();
  EXPECT_FALSE(state.Board.WritePending);
  EXPECT_FALSE(state.Board.FirstWritePending);
  EXPECT_FALSE(state.Board.SecretWriteMode);

  // With the dialog flag off the new write is a plain one. Had SecretWriteMode and
  // FirstWritePending survived the exception, 0x4642 would go out ahead of it.
  state.TuneShown = false;
  state.Board.Post(0x100A, 2500);
  RunUntilWrite();
  EXPECT_EQ(Last().Register, 0x100A);
  EXPECT_EQ(Last().CountOrValue, 2500);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ExceptionOnAPair, ::testing::Values(true, false),
                         [](const auto& info) {
                           return std::string(info.param ? "LockCodePair" : "CalibrationPair");
                         });

TEST_F(ReplyHandling, PlainWriteGoesAheadOfTheNextReadAndSetsFullScan) {
  ConnectPastVersion();
  state.Flags.FullScan = false;
  state.Board.Post(0x100A, 2500);
  AnswerLastAndRun();  // step 0 answered
  // The frame holds address 01, function 06, register 100A, value 09C4 (2500) and the LRC. The
  // bytes add up to 0xEE, and 0x100 - 0xEE gives the closing 0x12.
  EXPECT_EQ(Sent.back(), ":0106100A09C412\r\n");
  EXPECT_TRUE(state.Flags.FullScan);
  EXPECT_EQ(state.iScanStep, 0);  // a write turn leaves the step
  AnswerLastAndRun();
  EXPECT_FALSE(state.Board.WritePending);
  EXPECT_EQ(Last().Register, 0x4708);  // the cycle continues with step 1
}

TEST_F(ReplyHandling, WriteAfterTheCalibrationDialogSetsTuneScanOnItsEcho) {
  state.TuneShown = true;
  ConnectPastVersion();
  state.Flags.FullScan = false;
  state.Flags.TuneScan = false;
  state.Board.Post(0x100A, 2500);
  AnswerLastAndRun();
  EXPECT_EQ(Last().Register, 0x100A);
  EXPECT_FALSE(state.Flags.FullScan);  // sent alone, no full scan
  AnswerLastAndRun();
  EXPECT_TRUE(state.Flags.TuneScan);
  EXPECT_FALSE(state.Flags.FullScan);
}

TEST_F(ReplyHandling, CalibrationPairSendsTheUnlockWordFirst) {
  state.TuneShown = true;
  ConnectPastVersion();
  state.Board.Post(0x4811, 17);
  // Together with TuneShown this makes the post a pair, and the write to 0x4811 has to wait for
  // the echo of the unlock word.
  state.Board.FirstWritePending = true;
  AnswerLastAndRun();
  EXPECT_EQ(Last().Function, 6);
  EXPECT_EQ(Last().Register, 0x47F1);
  EXPECT_EQ(Last().CountOrValue, DeliveredTuneUnlockWord);
  // Cleared after the unlock word has gone out, so the checks below tell whether its echo or that
  // of the write sets the flag.
  state.Flags.TuneScan = false;
  AnswerLastAndRun();
  EXPECT_TRUE(state.Board.WritePending);
  EXPECT_FALSE(state.Board.FirstWritePending);
  EXPECT_FALSE(state.Flags.TuneScan);  // not yet: only after the write itself
  EXPECT_EQ(Last().Register, 0x4811);
  EXPECT_EQ(Last().CountOrValue, 17);
  AnswerLastAndRun();
  EXPECT_FALSE(state.Board.WritePending);
  EXPECT_TRUE(state.Flags.TuneScan);
  EXPECT_EQ(Last().Function, 3);
}

TEST_F(ReplyHandling, LockCodePairThenTheLockCodeBlockIsRead) {
  ConnectPastVersion();
  state.Board.FirstWriteAddr = 0x4642;
  state.Board.FirstWriteValue = 12;
  state.Board.Post(0x4643, 3456);
  state.Board.FirstWritePending = true;
  state.Board.SecretWriteMode = true;
  AnswerLastAndRun();
  EXPECT_EQ(Last().Register, 0x4642);
  EXPECT_EQ(Last().CountOrValue, 12);
  AnswerLastAndRun();
  EXPECT_EQ(Last().Register, 0x4643);
  EXPECT_EQ(Last().CountOrValue, 3456);
  EXPECT_FALSE(state.Flags.SecretScan);
  AnswerLastAndRun();
  EXPECT_TRUE(state.Flags.SecretScan);
  EXPECT_FALSE(state.Board.SecretWriteMode);
  EXPECT_FALSE(state.Board.WritePending);
  // The cycle passes step 6 into the lock-code block.
  for (int i = 0; i < 6; ++i) AnswerLastAndRun();
  // Step 1 was in flight after the second echo, so six answers lead through 2 to 6 and on to 7.
  // SecretScan keeps 7 in the cycle; without it the scan would skip the block.
  EXPECT_EQ(state.iScanStep, 7);
  EXPECT_EQ(Last().Register, 0x4640);
}

TEST_F(ReplyHandling, FirstLockWriteEchoAlsoSetsTuneScanOnceTheDialogWasShown) {
  state.TuneShown = true;
  ConnectPastVersion();
  state.Board.FirstWriteAddr = 0x4640;
  state.Board.Post(0x4641, 1);
  state.Board.FirstWritePending = true;
  state.Board.SecretWriteMode = true;
  AnswerLastAndRun();
  // Cleared with the first write in flight, so only its echo can set the flag. This differs from
  // the unlock word of a calibration pair, whose echo leaves TuneScan alone.
  state.Flags.TuneScan = false;
  AnswerLastAndRun();  // echo of the first write
  EXPECT_TRUE(state.Flags.TuneScan);
  EXPECT_EQ(Last().Register, 0x4641);
}

TEST_F(ReplyHandling, SerialSettingsWriteGoesFirstAndItsEchoDisconnects) {
  ConnectPastVersion();
  state.Board.Post(0x100A, 2500);
  state.Board.CommSettingWord = 421;
  state.Board.CommSettingPending = true;
  AnswerLastAndRun();
  // 421 is 0x01A5. The bytes from 01 to A5 add up to 0x115, and the LRC is the two's complement of
  // the low byte 0x15, that is 0xEB.
  EXPECT_EQ(Sent.back(), ":0106482001A5EB\r\n");
  const size_t sent = SentCount();
  AnswerLastAndRun();
  EXPECT_EQ(receiver.CopyCommSettingsCalls, 1);
  EXPECT_EQ(receiver.DisconnectCalls, 1);
  EXPECT_FALSE(state.Connected);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(state.Board.CommSettingPending);
  EXPECT_FALSE(state.Board.WritePending);  // the write posted with it is not sent
  EXPECT_FALSE(state.DeferUiReset);        // reset by the port's close event
  EXPECT_EQ(SentCount(), sent);            // the scheduler ran and sent nothing
}

TEST_F(ReplyHandling, PowerResetEchoDisconnects) {
  state.TuneShown = true;
  ConnectPastVersion();
  // The command travels as the second half of a calibration pair. Its effects belong to its own
  // echo, the third answer below, and not to the echo of the unlock word.
  state.Board.Post(0x481F, 1);
  state.Board.FirstWritePending = true;
  AnswerLastAndRun();  // unlock
  AnswerLastAndRun();  // the command
  EXPECT_EQ(Last().Register, 0x481F);
  AnswerLastAndRun();
  EXPECT_EQ(receiver.DisconnectCalls, 1);
  EXPECT_EQ(receiver.PowerResetCalls, 1);
  EXPECT_FALSE(state.Connected);
}

TEST_F(ReplyHandling, RestoreDefaultEchoResetsTheSettingsWithoutDisconnecting) {
  state.TuneShown = true;
  ConnectPastVersion();
  state.Board.Post(0x47F2, DeliveredRestoreDefaultWord);
  state.Board.FirstWritePending = true;
  AnswerLastAndRun();
  AnswerLastAndRun();
  const size_t sent = SentCount();
  AnswerLastAndRun();
  EXPECT_EQ(receiver.FactoryResetCalls, 1);
  EXPECT_EQ(receiver.DisconnectCalls, 0);
  EXPECT_TRUE(state.Connected);
  EXPECT_EQ(SentCount(), sent + 1);
}

// Echoes of writes that are not the board's command must not repeat its effects.
struct TStaleCommandCase {
  const char* Name;
  // The register left in the board state by a finished command, not the one written in the test:
  // 0x481F is the power reset and 0x47F2 restores the defaults.
  int32_t WriteAddr;
  bool Upload;  // else the serial-settings write
};

void PrintTo(const TStaleCommandCase& c, std::ostream* os) { *os << c.Name; }

class StaleCommand : public ReplyHandling,
                     public ::testing::WithParamInterface<TStaleCommandCase> {};

// WriteAddr alone does not say which write an echo belongs to. Here it names a command while the
// write in flight goes to 0x4668 or 0x4820, so effects chosen by WriteAddr alone would run for a
// command that was not sent.
TEST_P(StaleCommand, EchoOfAnotherWriteDoesNotRunTheCommandEffects) {
  const TStaleCommandCase& c = GetParam();
  state.TuneShown = true;
  ConnectPastVersion();
  state.Board.WriteAddr = c.WriteAddr;  // left from an earlier command
  state.Board.WritePending = true;
  if (c.Upload) {
    state.Flags.ProgWriting = true;
    state.ProgWriteIndex = 0;
  } else {
    state.Board.CommSettingWord = 421;
    state.Board.CommSettingPending = true;
  }
  AnswerLastAndRun();
  ASSERT_EQ(Last().Register, c.Upload ? 0x4668 : 0x4820);
  AnswerLastAndRun();
  EXPECT_EQ(receiver.PowerResetCalls, 0);
  EXPECT_EQ(receiver.FactoryResetCalls, 0);
  // Only the serial-settings echo disconnects, by its own rule, once.
  EXPECT_EQ(receiver.DisconnectCalls, c.Upload ? 0 : 1);
  EXPECT_EQ(state.Connected, c.Upload);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, StaleCommand,
    ::testing::Values(TStaleCommandCase{"UploadWordPowerReset", 0x481F, true},
                      TStaleCommandCase{"UploadWordRestoreDefault", 0x47F2, true},
                      TStaleCommandCase{"SerialSettingsPowerReset", 0x481F, false},
                      TStaleCommandCase{"SerialSettingsRestoreDefault", 0x47F2, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ReplyHandling, SerialSettingsPostedDuringAnUploadIgnoresTheUploadEchoes) {
  ConnectPastVersion();
  state.Flags.ProgWriting = true;
  state.Board.WritePending = true;
  state.ProgWriteIndex = 0;
  AnswerLastAndRun();
  // Queued while upload word 0 is in flight. Upload words go ahead of board writes, so the next
  // echo belongs to the upload, and taking it for the serial settings would disconnect halfway.
  state.Board.CommSettingWord = 421;
  state.Board.CommSettingPending = true;
  AnswerLastAndRun();  // echo of upload word 0
  EXPECT_EQ(receiver.DisconnectCalls, 0);
  EXPECT_EQ(receiver.CopyCommSettingsCalls, 0);
  EXPECT_TRUE(state.Board.CommSettingPending);
  EXPECT_EQ(Last().Register, 0x4669);  // the upload goes on
}

TEST_F(ReplyHandling, UploadSendsAllWordsWithoutReadsAndEndsOnTheLastEcho) {
  ConnectPastVersion();
  for (int n = 0; n < ProgUploadWords; ++n) receiver.UploadWords[n] = 1000 + n;
  state.Flags.ProgWriting = true;
  state.Board.WritePending = true;
  state.ProgWriteIndex = 0;
  AnswerLastAndRun();  // step 0 answered
  for (int n = 0; n < ProgUploadWords; ++n) {
    const TRequest r = Last();
    ASSERT_EQ(r.Function, 6) << n;
    ASSERT_EQ(r.Register, 0x4668 + n);
    ASSERT_EQ(r.CountOrValue, 1000 + n);
    AnswerLastAndRun();
  }
  // The last echo has to clear WritePending along with ProgWriting, or the next turn would be a
  // board write instead of a read.
  EXPECT_FALSE(state.Flags.ProgWriting);
  EXPECT_FALSE(state.Board.WritePending);
  EXPECT_EQ(Last().Register, 0x4708);  // reads resume with step 1
}

TEST_F(ReplyHandling, LostEchoOfTheLastUploadWordSendsItAgainAndNoWordBeyond) {
  ConnectPastVersion();
  state.Flags.ProgWriting = true;
  state.Board.WritePending = true;
  // Index 151, with register 0x4668 + 151 = 0x46FF. The index must not move on before the echo, or
  // the resend would go past the last word.
  state.ProgWriteIndex = ProgUploadWords - 1;
  AnswerLastAndRun();
  EXPECT_EQ(Last().Register, 0x46FF);  // the last word
  const size_t sent = SentCount();
  clock.Advance(36 * TimerTickMs + 1000);  // its echo never comes: time-out and pause
  ASSERT_EQ(SentCount(), sent + 1);
  EXPECT_EQ(Last().Register, 0x46FF);  // the same word again
  EXPECT_TRUE(state.Flags.ProgWriting);
  AnswerLastAndRun();
  for (const std::string& frame : Sent) {
    const auto r = DecodeRequest(frame);
    ASSERT_TRUE(r.has_value());
    if (r->Function == 6) {
      EXPECT_LE(r->Register, 0x46FF) << "no word beyond the last";
    }
  }
  EXPECT_FALSE(state.Flags.ProgWriting);
  EXPECT_FALSE(state.Board.WritePending);
  EXPECT_EQ(Last().Function, 3);
  EXPECT_EQ(Last().Register, 0x4708);
}

TEST_F(ReplyHandling, UploadOverrunEndsEvenWhenTheUploadRoutineDoesNot) {
  // Keeps the receiver's routine from ending the upload, so the cleared ProgWriting below has to
  // come from the link code itself.
  receiver.SkipUploadRule = true;
  ConnectPastVersion();
  state.Flags.ProgWriting = true;
  state.Board.WritePending = true;
  // One past the last word: there is nothing to send, the upload routine is called once, and reads
  // go on with step 1.
  state.ProgWriteIndex = ProgUploadWords;
  AnswerLastAndRun();
  EXPECT_EQ(receiver.UploadAckCalls, 1);
  EXPECT_FALSE(state.Flags.ProgWriting);
  EXPECT_EQ(Last().Function, 3);
  EXPECT_EQ(Last().Register, 0x4708);
}

TEST_F(ReplyHandling, ReconnectDuringTheAsciiPauseStartsOneChainOnly) {
  Connect();
  clock.Advance(36 * TimerTickMs);  // time-out: the pause runs
  ASSERT_TRUE(timer2.Enabled());
  receiver.Disconnect();
  Connect();  // before the pause would have ended
  // Counted after the new version read has gone out. If the old pause still ended, it would add a
  // request beside that one and so start a second chain.
  const size_t sent = SentCount();
  clock.Advance(1000);
  EXPECT_EQ(SentCount(), sent);  // the old pause sends nothing
  AnswerLastAndRun(0x0140);
  EXPECT_EQ(receiver.Version, "1.40");
}

TEST_F(ReplyHandling, DisconnectDuringThePauseSendsNothingAtItsEnd) {
  Connect();
  clock.Advance(36 * TimerTickMs);
  receiver.Disconnect();
  const size_t sent = SentCount();
  clock.Advance(1000);
  EXPECT_EQ(SentCount(), sent);
  EXPECT_FALSE(timer2.Enabled());
}

}  // namespace
}  // namespace linktest
