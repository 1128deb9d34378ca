/*
 * Checks the three decisions of the link scheduler: which step is read next (AdvanceScanStep),
 * which queued write goes out (ChooseBoardWrite), and whether a turn reads, writes or continues an
 * upload (ChooseTurn). Table rows test single decisions on a fresh TSharedState. The cycle tests
 * call AdvanceScanStep repeatedly through Steps, which also clears the scan flags, standing in for
 * the reply handling that does so on a live link.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/GuardWords.h"
#include "link/Scheduler.h"
#include "link/StepLists.h"

namespace {

struct TFlagsIn {
  bool Full = false, Secret = false, Tune = false, ProgRead = false;
};

// To, FullAfter and TuneAfter hold the state expected after one advance; what becomes of
// SecretScan and ProgReading is not compared.
struct TAdvanceCase {
  const char* Name;
  int32_t From;
  int32_t LockLevel;
  TFlagsIn Flags;
  int32_t To;
  bool FullAfter;
  bool TuneAfter;
};

void PrintTo(const TAdvanceCase& c, std::ostream* os) { *os << c.Name; }

class AdvanceCases : public ::testing::TestWithParam<TAdvanceCase> {};

TEST_P(AdvanceCases, ReadTurnRules) {
  const TAdvanceCase& c = GetParam();
  TSharedState s;
  s.iScanStep = c.From;
  s.LockLevel = c.LockLevel;
  s.Flags.FullScan = c.Flags.Full;
  s.Flags.SecretScan = c.Flags.Secret;
  s.Flags.TuneScan = c.Flags.Tune;
  s.Flags.ProgReading = c.Flags.ProgRead;
  AdvanceScanStep(s);
  EXPECT_EQ(s.iScanStep, c.To);
  EXPECT_EQ(s.Flags.FullScan, c.FullAfter);
  EXPECT_EQ(s.Flags.TuneScan, c.TuneAfter);
}

constexpr TFlagsIn None{};
// Positional values in the order of TFlagsIn: FullScan, SecretScan, TuneScan, ProgReading.
// Reordering its members would silently change these sets.
constexpr TFlagsIn Full{true, false, false, false};
constexpr TFlagsIn FullTune{true, false, true, false};
constexpr TFlagsIn Secret{false, true, false, false};
constexpr TFlagsIn ProgRead{false, false, false, true};

// The next step is From + 1 unless a rule moves it. From 6 without SecretScan, 7 to 11 are passed
// over to 12, and with no flag at all the scan wraps to 0. Lock levels shorten the cycle: level 3
// goes from 6 to 41, level 2 from 12 to 40. At levels 2 and 4, reaching 42 without ProgReading
// clears FullScan and TuneScan and wraps, while level 1 keeps them and goes on.
constexpr TAdvanceCase AdvanceCasesTable[] = {
    {"VersionGoesToZero", 73, 0, FullTune, 0, true, true},
    {"WrapAfterLastStep", 72, 0, None, 0, false, false},
    {"MonitorStepsFollowOneAnother", 2, 0, None, 3, false, false},
    {"SkipLockCodesWithoutSecretScan", 6, 0, FullTune, 12, true, true},
    {"LockCodesWithSecretScan", 6, 0, Secret, 7, false, false},
    {"NoFlagsWrapAfterMonitor", 6, 0, None, 0, false, false},
    {"SecretScanAloneEndsAtLockCodes", 11, 0, Secret, 0, false, false},
    {"FullScanStopsAtCalibration", 41, 0, Full, 0, true, false},
    {"TuneScanGoesOnToCalibration", 41, 0, FullTune, 42, true, true},
    {"CalibrationEndWrapsWithoutProgReading", 53, 0, FullTune, 0, true, true},
    {"CalibrationEndGoesOnWithProgReading", 53, 0, ProgRead, 54, false, false},
    {"ProgReadingEntryFromReadSetting", 53, 0, ProgRead, 54, false, false},
    {"Level3JumpsFrom6To41", 6, 3, Full, 41, true, false},
    {"Level2JumpsFrom12To40", 12, 2, Full, 40, true, false},
    {"Level2StartsWith12", 6, 2, Full, 12, true, false},
    {"Level2At42ClearsFlagsAndWraps", 41, 2, FullTune, 0, false, false},
    {"Level4At42ClearsFlagsAndWraps", 41, 4, FullTune, 0, false, false},
    {"Level1At42KeepsFlags", 41, 1, FullTune, 42, true, true},
    {"Level3WithProgReadingReadsCalibration", 41, 3, ProgRead, 42, false, false},
    {"ProgReadingGoesThroughParamBlock", 6, 0, ProgRead, 12, false, false},
    {"NegativeStepRestarts", -7, 0, None, 0, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rules, AdvanceCases, ::testing::ValuesIn(AdvanceCasesTable),
                         [](const auto& info) { return std::string(info.param.Name); });

// A cycle as the block-end routines leave it: the parameter block clears FullScan after
// step 41, the calibration block TuneScan after 53, the lock-code block SecretScan
// after 11, the download ProgReading once each of its blocks is stored (as reply
// handling and the routed routines do).
std::vector<int32_t> Steps(TSharedState& s, int turns) {
  std::vector<int32_t> out;
  for (int i = 0; i < turns; ++i) {
    AdvanceScanStep(s);
    out.push_back(s.iScanStep);
    // The step just chosen counts as answered at once, so flags cleared from here on steer the
    // next turn.
    if (s.Flags.ProgReading && s.iScanStep >= ProgScanBase && s.iScanStep <= LastScanStep) {
      s.ProgDownload.MarkStored(s.iScanStep);
      if (s.ProgDownload.Complete()) s.Flags.ProgReading = false;
    }
    if (s.iScanStep == 41) s.Flags.FullScan = false;
    if (s.iScanStep == 53) s.Flags.TuneScan = false;
    if (s.iScanStep == 11) s.Flags.SecretScan = false;
  }
  return out;
}

TEST(SchedulerCycle, SecretScanThenFullScanAtLevel4) {
  // At level 4 with SecretScan set the cycle goes on through the lock codes and the
  // parameter block; reaching 42 clears both flags and wraps.
  TSharedState s;
  s.iScanStep = 6;
  s.LockLevel = 4;
  s.Flags.SecretScan = true;
  // The 43 turns are 35 steps from 7 to 41, then the wrap with 0 to 6, then 0 again: with the
  // flags cleared only the monitor steps are left.
  EXPECT_EQ(Steps(s, 43), Cat({Range(7, 41), Range(0, 6), {0}}));
  EXPECT_FALSE(s.Flags.FullScan);
  EXPECT_FALSE(s.Flags.TuneScan);
}

TEST(SchedulerCycle, ProgReadingRunsThroughTheRampSoakBlock) {
  TSharedState s;
  s.iScanStep = ProgScanBase - 1;  // "Read Setting"
  s.Flags.FullScan = false;
  s.Flags.TuneScan = false;
  s.Flags.ProgReading = true;
  // Nineteen steps from 54 to 72 and one more turn for the wrap to 0.
  const auto got = Steps(s, 20);
  EXPECT_EQ(got, Cat({Range(54, 72), {0}}));
}

struct TWriteCase {
  const char* Name;
  bool CommSetting, SecretMode, FirstPending, TuneShown;
  TRequestKind Kind;
  int32_t Register;
  int32_t Value;
};

void PrintTo(const TWriteCase& c, std::ostream* os) { *os << c.Name; }

class WriteChoiceCases : public ::testing::TestWithParam<TWriteCase> {};

TEST_P(WriteChoiceCases, FirstApplicableRule) {
  const TWriteCase& c = GetParam();
  TSharedState s;
  // The board write, the pair's first write and the serial settings carry different registers and
  // values, so the result tells which of them was picked even when several are pending.
  s.Board.WriteAddr = 0x100A;
  s.Board.WriteValue = 2500;
  s.Board.WritePending = true;
  s.Board.FirstWriteAddr = 0x4642;
  s.Board.FirstWriteValue = 12;
  s.Board.CommSettingWord = 421;
  s.Board.CommSettingPending = c.CommSetting;
  s.Board.SecretWriteMode = c.SecretMode;
  s.Board.FirstWritePending = c.FirstPending;
  s.TuneShown = c.TuneShown;
  const TWriteChoice w = ChooseBoardWrite(s);
  EXPECT_EQ(w.Kind, c.Kind);
  EXPECT_EQ(w.Register, c.Register);
  EXPECT_EQ(w.Value, c.Value);
}

using K = TRequestKind;
// The rows run from the highest priority down. With all four flags set the serial settings win;
// without them SecretWriteMode comes ahead of TuneShown, and FirstWritePending then picks the
// first or second half of a pair.
const TWriteCase WriteCases[] = {
    {"SerialSettingsFirst", true, true, true, true, K::CommSetting, 0x4820, 421},
    {"LockPairFirstWrite", false, true, true, true, K::SecretFirst, 0x4642, 12},
    {"LockPairSecondWrite", false, true, false, true, K::SecretSecond, 0x100A, 2500},
    {"CalibrationUnlock", false, false, true, true, K::TuneUnlock, 0x47F1, DeliveredTuneUnlockWord},
    {"CalibrationWrite", false, false, false, true, K::TuneWrite, 0x100A, 2500},
    {"PlainWrite", false, false, false, false, K::PlainWrite, 0x100A, 2500},
    // A pair flag without the calibration dialog shown sends the write alone.
    {"FirstPendingWithoutTuneIsPlain", false, false, true, false, K::PlainWrite, 0x100A, 2500},
};

INSTANTIATE_TEST_SUITE_P(Board, WriteChoiceCases, ::testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SchedulerTurn, WritesGoAheadOfReadsAndUploadsAheadOfBoardWrites) {
  TSharedState s;
  EXPECT_EQ(ChooseTurn(s), TTurn::Read);
  s.Board.WritePending = true;
  EXPECT_EQ(ChooseTurn(s), TTurn::BoardWrite);
  s.Flags.ProgWriting = true;
  // WritePending is still set, so the upload wins over it. Index 151 is the last word; 152 is past
  // the end and gives the overrun turn instead of another word.
  s.ProgWriteIndex = 151;
  EXPECT_EQ(ChooseTurn(s), TTurn::UploadWord);
  s.ProgWriteIndex = 152;
  EXPECT_EQ(ChooseTurn(s), TTurn::UploadOverrun);
}

}  // namespace
