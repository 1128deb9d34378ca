// The simulated controller's calibration block over the line: the status of a running
// command, the commands other than tuning finishing at once, the power reset's reply
// on an unchanged line, and guard words other than the delivered ones.
#include "tests/sim/SimFixture.h"

namespace kvxsim::test {
namespace {

class SimCalibrationLine : public SimFixture {
 protected:
  int Unlocked(int reg, int value) {
    EXPECT_EQ(WriteOverLine(0x47F1, Regs().Model().Words.TuneUnlockWord), 0);
    return WriteOverLine(reg, value);
  }
};

TEST_F(SimCalibrationLine, EachTuningCommandShowsItselfForItsReadsThenSeventeen) {
  for (int command : {9, 10, 13, 14}) {
    for (int reads : {1, 4}) {
      SCOPED_TRACE(command * 100 + reads);
      Regs().SetTuneCommandReads(reads);
      ASSERT_EQ(Unlocked(0x4808, command), 0);
      for (int i = 0; i < reads; ++i) EXPECT_EQ(ReadOverLine(0x4808), command);
      EXPECT_EQ(ReadOverLine(0x4808), 17);
      EXPECT_EQ(ReadOverLine(0x4808), 17);
    }
  }
}

TEST_F(SimCalibrationLine, TheOtherCommandsFinishAtOnce) {
  const struct {
    const char* name;
    int reg;
    int value;
  } rows[] = {
      {"clear adjust", 0x4809, DeliveredClearAdjustWord},
      {"restore default", 0x47F2, DeliveredRestoreDefaultWord},
      {"secret reset", 0x47F2, DeliveredSecretResetWord},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Regs().SetTuneCommandReads(1000);
    ASSERT_EQ(Unlocked(0x4808, 9), 0);  // a tuning command still running
    ASSERT_EQ(ReadOverLine(0x4808), 9);
    ASSERT_EQ(Unlocked(r.reg, r.value), 0);
    EXPECT_EQ(ReadOverLine(0x4808), 17);
  }
}

TEST_F(SimCalibrationLine, PowerResetRepliesAndTheLineStaysAsItWas) {
  for (bool ascii : {true, false}) {
    SCOPED_TRACE(ascii ? "ascii" : "rtu");
    TSimConfig config;
    config.Ascii = ascii;
    config.Address = 7;
    config.ApplyCommSettings = true;
    Start(config, NoDrift());
    Regs().SetTuneCommandReads(1000);
    ASSERT_EQ(Unlocked(0x4808, 13), 0);
    ASSERT_EQ(Unlocked(0x481F, 1), 0);  // echoed
    EXPECT_EQ(Sim().Config().Ascii, ascii);
    EXPECT_EQ(Sim().Config().Address, 7);
    EXPECT_EQ(ReadOverLine(0x4808), 0);  // the command ended
    EXPECT_EQ(ReadOverLine(0x47F1), 0x0140);
  }
}

TEST_F(SimCalibrationLine, ConfiguredGuardWordsReplaceTheDeliveredOnes) {
  TSimModel model = NoDrift();
  model.Words = {0x0101, 0x0202, 0x0303, 0x0404};
  Start({}, model);
  EXPECT_EQ(WriteOverLine(0x47F1, DeliveredTuneUnlockWord), 3);
  EXPECT_EQ(WriteOverLine(0x4811, 5), 3);
  ASSERT_EQ(Unlocked(0x4811, 5), 0);
  EXPECT_EQ(Unlocked(0x4809, DeliveredClearAdjustWord), 3);
  ASSERT_EQ(Unlocked(0x4809, 0x0303), 0);
  EXPECT_EQ(ReadOverLine(0x4811), 0);
  ASSERT_EQ(WriteOverLine(0x4820, 0x0523), 0);
  ASSERT_EQ(Unlocked(0x47F2, 0x0202), 0);  // restore default
  EXPECT_EQ(ReadOverLine(0x4820), 421);
}

}  // namespace
}  // namespace kvxsim::test
