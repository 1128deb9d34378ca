/*
 * Checks ScanTableEntry, which maps a scan step and the shared state to the register, the count
 * and the block of one read request. Each table case fills a fresh TSharedState, asks for one step
 * and compares all three parts of the entry. Two further tests cover the limit on the request size
 * and the fallback for steps outside the table.
 */
#include <gtest/gtest.h>

#include "link/ScanTable.h"

namespace {

struct TStepCase {
  const char* Name;
  int32_t Step;
  int32_t ChannelCount;
  bool ProgStatusPass;
  int32_t Phase;
  int32_t LockLevel;
  int32_t Register;
  int32_t Count;
  TScanBlock Block;
};

void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }

class ScanTableCases : public ::testing::TestWithParam<TStepCase> {};

TEST_P(ScanTableCases, RegisterCountAndBlock) {
  const TStepCase& c = GetParam();
  TSharedState s;
  s.ChannelCount = c.ChannelCount;
  s.ProgStatusPass = c.ProgStatusPass;
  s.ProgStatusPhase = c.Phase;
  s.LockLevel = c.LockLevel;
  const TScanTableEntry e = ScanTableEntry(c.Step, s);
  EXPECT_EQ(e.Register, c.Register);
  EXPECT_EQ(e.Count, c.Count);
  EXPECT_EQ(e.Block, c.Block);
}

using B = TScanBlock;
// Counts follow one of three patterns: the channel count (step 0 reads 8 or 4), a fixed 8, or a
// single register. Steps 57 to 64 lie eight registers apart, so step 64 reads 0x2000 + 7 * 8 =
// 0x2038. Steps 1 and 5 also depend on ProgStatusPass; without it the phase has no effect, as the
// two Plain rows with phase 2 show.
constexpr TStepCase StepCases[] = {
    {"PresentValues", 0, 8, false, 0, 0, 0x4700, 8, B::Monitor},
    {"PresentValuesFourChannels", 0, 4, false, 0, 0, 0x4700, 4, B::Monitor},
    {"Output1", 2, 8, false, 0, 0, 0x4770, 8, B::Monitor},
    {"StatusBits", 4, 4, false, 0, 0, 0x4630, 4, B::Monitor},
    {"LockLevel", 6, 4, false, 0, 0, 0x4644, 1, B::Monitor},
    {"LockCodeFirst", 7, 8, false, 0, 0, 0x4640, 1, B::Secret},
    {"LockCodes", 11, 4, false, 0, 0, 0x4645, 8, B::Secret},
    {"RunState", 12, 4, false, 0, 0, 0x47D8, 4, B::Param},
    {"MainOutputModeAlwaysEight", 14, 4, false, 0, 0, 0x47A8, 8, B::Param},
    {"CtlMax", 27, 8, false, 0, 0, 0x4880, 8, B::Param},
    {"StartStep", 34, 4, false, 0, 0, 0x4628, 4, B::Param},
    {"Alarm1ModeAlwaysEight", 35, 4, false, 0, 0, 0x47C0, 8, B::Param},
    {"ManualOutput2AlwaysEight", 39, 4, false, 0, 0, 0x4778, 8, B::Param},
    {"SetValues", 41, 4, false, 0, 0, 0x4708, 4, B::Param},
    {"TcaOffset", 42, 8, false, 0, 0, 0x4811, 1, B::Tune},
    {"ServiceStatus", 53, 8, false, 0, 0, 0x4808, 1, B::Tune},
    {"StepMax", 54, 4, false, 0, 0, 0x4668, 8, B::Prog},
    {"LinkPattern", 56, 8, false, 0, 0, 0x4678, 8, B::Prog},
    {"SetValuesPattern0", 57, 4, false, 0, 0, 0x2000, 8, B::Prog},
    {"SetValuesPattern7", 64, 8, false, 0, 0, 0x2038, 8, B::Prog},
    {"TimesPattern0", 65, 8, false, 0, 0, 0x2080, 8, B::Prog},
    {"TimesPattern7", 72, 4, false, 0, 0, 0x20B8, 8, B::Prog},
    {"FirmwareVersion", 73, 8, false, 0, 0, 0x47F1, 1, B::Version},
    // Steps 1 and 5 by pass, phase and lock level.
    {"Step1Plain", 1, 8, false, 2, 0, 0x4708, 8, B::Monitor},
    {"Step5Plain", 5, 8, false, 2, 0, 0x481E, 1, B::Monitor},
    {"Step1Phase0", 1, 4, true, 0, 0, 0x4610, 4, B::Monitor},
    {"Step5Phase0", 5, 4, true, 0, 0, 0x4618, 4, B::Monitor},
    {"Step1Phase1", 1, 8, true, 1, 0, 0x4708, 8, B::Monitor},
    {"Step5Phase1Level0", 5, 8, true, 1, 0, 0x10F0, 1, B::Monitor},
    {"Step5Phase1Level3", 5, 4, true, 1, 3, 0x4708, 4, B::Monitor},
    {"Step1Phase2", 1, 8, true, 2, 0, 0x4600, 8, B::Monitor},
    {"Step5Phase2", 5, 8, true, 2, 4, 0x4608, 8, B::Monitor},
};

INSTANTIATE_TEST_SUITE_P(Steps, ScanTableCases, ::testing::ValuesIn(StepCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ScanTable, NoStepAsksForMoreThanEightRegisters) {
  TSharedState s;
  s.ChannelCount = 12;  // never set so, but a request must stay within the protocol
  // Runs up to and including the version step. With twelve channels, a step that passed the
  // channel count on unchanged would ask for 12 registers.
  for (int32_t step = 0; step <= VersionScanStep; ++step) {
    const TScanTableEntry e = ScanTableEntry(step, s);
    EXPECT_GE(e.Count, 1) << step;
    EXPECT_LE(e.Count, 8) << step;
  }
}

TEST(ScanTable, StrayStepReadsAsStepZero) {
  TSharedState s;
  // -1 and 74 lie just outside the range 0 to 73; both fall back to the entry of step 0.
  EXPECT_EQ(ScanTableEntry(-1, s).Register, 0x4700);
  EXPECT_EQ(ScanTableEntry(74, s).Register, 0x4700);
}

}  // namespace
