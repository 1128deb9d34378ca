// An error raised by one of a reply's effects (a routed routine, an acknowledgement
// effect, an upload or download hook) is shown once, and the scheduler still runs: the
// next request goes out and the chain goes on.
#include "link/GuardWords.h"
#include "link/LinkFixture.h"

namespace linktest {
namespace {

enum class TThrower {
  MonitorRoutine,      // the routine of a monitor step
  DownloadRoutine,     // the download hook, on the reply of step 54
  RoutineAfterReadSetting,  // a routine while "Read Setting" moved the scan
  FactoryReset,        // the settings file of the restore-default echo cannot be written
  UploadAcknowledged,  // the upload hook on an upload word's echo
  UploadInterrupted,   // the upload hook on an exception reply during the upload
};

struct TEffectErrorCase {
  const char* Name;
  TThrower Thrower;
  int NextRegister;  // of the request that follows the failed reply
};

void PrintTo(const TEffectErrorCase& c, std::ostream* os) { *os << c.Name; }

class EffectError : public LinkFixture, public ::testing::WithParamInterface<TEffectErrorCase> {
 protected:
  void ThrowInRoutines() {
    receiver.OnRouted = [] { throw std::runtime_error("'x' is not a valid integer value"); };
  }
  // Arranges the case; the reply that runs the failing effect is the next one.
  void Arrange(TThrower thrower) {
    Connect();
    AnswerLastAndRun(0x0140);  // the version; step 0 in flight
    switch (thrower) {
      case TThrower::MonitorRoutine:
        ThrowInRoutines();
        break;
      case TThrower::DownloadRoutine:
        state.Flags.ProgReading = true;
        state.iScanStep = ProgScanBase - 1;
        AnswerLastAndRun();  // step 54 in flight
        ASSERT_EQ(Last().Register, 0x4668);
        ThrowInRoutines();
        break;
      case TThrower::RoutineAfterReadSetting:
        state.Flags.ProgReading = true;
        state.iScanStep = ProgScanBase - 1;  // while step 0 is in flight
        ThrowInRoutines();
        break;
      case TThrower::FactoryReset:
        state.TuneShown = true;
        receiver.ThrowOnFactoryReset = true;
        state.Board.Post(0x47F2, DeliveredRestoreDefaultWord);
        state.Board.FirstWritePending = true;
        AnswerLastAndRun();  // the unlock word goes out
        AnswerLastAndRun();  // the command goes out
        ASSERT_EQ(Last().Register, 0x47F2);
        break;
      case TThrower::UploadAcknowledged:
      case TThrower::UploadInterrupted:
        state.Flags.ProgWriting = true;
        state.Board.WritePending = true;
        state.ProgWriteIndex = 0;
        AnswerLastAndRun();  // the first upload word goes out
        ASSERT_EQ(Last().Register, 0x4668);
        receiver.ThrowIn = thrower == TThrower::UploadAcknowledged ? "UploadAcknowledged"
                                                                   : "UploadInterrupted";
        break;
    }
  }
};

TEST_P(EffectError, IsShownOnceAndTheNextRequestGoesOut) {
  const TEffectErrorCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Arrange(c.Thrower));
  const size_t sent = SentCount();
  if (c.Thrower == TThrower::UploadInterrupted) {
    Answer(Pdu({1, 0x86, 2}));
    clock.RunPending();
  } else {
    AnswerLastAndRun();
  }
  ASSERT_EQ(receiver.EscapedErrors.size(), 1u);
  EXPECT_TRUE(receiver.AwaitingAtError[0]) << "the next request goes out before the box opens";
  ASSERT_EQ(SentCount(), sent + 1);  // exactly one scheduler turn
  EXPECT_EQ(Last().Register, c.NextRegister);
  EXPECT_TRUE(state.Link.AwaitingReply);
  EXPECT_TRUE(port.TimerTriggerArmed(state.Link.ReplyTimer));

  // The chain goes on, the error not shown again.
  receiver.OnRouted = nullptr;
  receiver.ThrowIn.clear();
  for (int i = 0; i < 3; ++i) AnswerLastAndRun();
  EXPECT_EQ(SentCount(), sent + 4);
  EXPECT_EQ(receiver.EscapedErrors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectError,
    ::testing::Values(
        TEffectErrorCase{"MonitorRoutine", TThrower::MonitorRoutine, 0x4708},
        TEffectErrorCase{"DownloadRoutine", TThrower::DownloadRoutine, 0x4670},
        // The move of "Read Setting" survives the failed routine: step 54 comes next.
        TEffectErrorCase{"RoutineAfterReadSetting", TThrower::RoutineAfterReadSetting, 0x4668},
        TEffectErrorCase{"FactoryReset", TThrower::FactoryReset, 0x4708},
        // A word whose echo could not be taken counts as unanswered and goes again.
        TEffectErrorCase{"UploadAcknowledged", TThrower::UploadAcknowledged, 0x4668},
        TEffectErrorCase{"UploadInterrupted", TThrower::UploadInterrupted, 0x4668}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace linktest
