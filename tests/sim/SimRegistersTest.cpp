// The simulated controller's register map, exercised over the line.
#include <gtest/gtest.h>

#include "SimFixture.h"
#include <set>

#include "link/GuardWords.h"

namespace kvxsim::test {
namespace {

class SimRegisterMap : public SimFixture {};

TEST_F(SimRegisterMap, WritesLandWhereTheyAreReadBack) {
  struct Case {
    int write, read, value;
  } cases[] = {
      {0x100A, 0x470A, 2500},   // set value, channel 3
      {0x101C, 0x471C, 63536},  // range low, channel 5
      {0x102A, 0x472A, 475},    // proportional band
      {0x1031, 0x4731, 260},    // integral time
      {0x1050, 0x4750, 100},    // coefficient
      {0x105F, 0x475F, 7},      // dead band, channel 8
      {0x1070, 0x4770, 333},    // manual output 1
      {0x1084, 0x4784, 40},     // alarm 1 high of channel 5 (alarm 2 high of the 4-channel model)
      {0x10A1, 0x47A1, 12},     // input type
      {0x10B2, 0x47B2, 1},      // sub output mode
      {0x10B8, 0x47B8, 3},      // control method
      {0x10C6, 0x47C6, 9},      // alarm mode
      {0x10D0, 0x47D0, 15},     // cycle time 2
      {0x10DA, 0x47DA, 0},      // run state
      {0x4883, 0x4883, 1000},   // control max: written where it is read
      {0x4887, 0x4887, 5},      // control max, channel 8
      {0x4621, 0x4621, 3},      // start pattern
      {0x462A, 0x462A, 3},      // start step
      {0x10F0, 0x10F0, 0},      // temperature unit
      {0x4670, 0x4670, 99},     // ramp/soak loop count
      {0x4680, 0x2000, 0xFF38}, // ramp/soak set value of pattern 0 step 0
      {0x4681, 0x2080, 90},     // its execute time
      {0x46FE, 0x203F, 1234},   // set value of pattern 7 step 7
      {0x46FF, 0x20BF, 959},    // its execute time
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WriteOverLine(c.write, c.value), 0) << std::hex << c.write;
    EXPECT_EQ(ReadOverLine(c.read), c.value) << std::hex << c.write;
  }
  // The write map of the ramp/soak set reads back the same values.
  EXPECT_EQ(ReadOverLine(0x4680), 0xFF38);
  EXPECT_EQ(ReadOverLine(0x46FF), 959);
}

TEST_F(SimRegisterMap, RefusesWritesToReadOnlyRegisters) {
  for (int reg : {0x1000, 0x4700, 0x4708, 0x4630, 0x4644, 0x4645, 0x2000, 0x20BF, 0x481E, 0x1090,
                  0x4600, 0x1100}) {
    EXPECT_EQ(WriteOverLine(reg, 1), 2) << std::hex << reg;
  }
}

TEST_F(SimRegisterMap, SetValueDrivesPresentValue) {
  ASSERT_EQ(WriteOverLine(0x1008, 1000), 0);
  EXPECT_EQ(ReadOverLine(0x4700), 1000);
  Regs().Set(0x4700, 0x8002);  // a test pins a present value
  EXPECT_EQ(ReadOverLine(0x4700), 0x8002);
  Regs().ReleasePresentValue(1);
  EXPECT_EQ(ReadOverLine(0x4700), 1000);
}

TEST_F(SimRegisterMap, PresentValuesDriftAroundTheSetValue) {
  TSimModel model;  // drift on
  Start({}, model);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    const int pv = ReadOverLine(0x4702);
    EXPECT_GE(pv, 350 - model.DriftAmplitude);
    EXPECT_LE(pv, 350 + model.DriftAmplitude);
    seen.insert(pv);
    clock.Advance(1000);
  }
  EXPECT_GT(seen.size(), 3u);
}

TEST_F(SimRegisterMap, FourChannelModelReportsChannelsFiveToEightNotFound) {
  TSimModel model = NoDrift();
  model.Channels = 4;
  Start({}, model);
  auto pdu = DecodeAsciiFrame(Exchange(AsciiFrame(HexBytes("01 03 47 00 00 08"))));
  ASSERT_TRUE(pdu.has_value());
  for (int ch = 0; ch < 8; ++ch)
    EXPECT_EQ(WordAt(*pdu, 3 + 2 * ch), ch < 4 ? 250 + 50 * ch : 0x8003) << ch;
  // The second alarm of channels 1..4 lives in the registers of channels 5..8.
  EXPECT_EQ(WriteOverLine(0x1084, 40), 0);
  EXPECT_EQ(ReadOverLine(0x4784), 40);
}

TEST_F(SimRegisterMap, AutoTuningFollowsItsWriteAndStatusBit) {
  EXPECT_EQ(ReadOverLine(0x4632) & 0x80, 0);
  ASSERT_EQ(WriteOverLine(0x10E2, 1), 0);
  EXPECT_EQ(ReadOverLine(0x47E2), 1);
  EXPECT_EQ(ReadOverLine(0x4632) & 0x80, 0x80);
  ASSERT_EQ(WriteOverLine(0x10E2, 0), 0);
  EXPECT_EQ(ReadOverLine(0x47E2), 0);
  EXPECT_EQ(ReadOverLine(0x4632) & 0x80, 0);
  EXPECT_EQ(WriteOverLine(0x10E2, 2), 3);
}

TEST_F(SimRegisterMap, ParameterChangeFlagReadsOnceAfterAChange) {
  EXPECT_EQ(ReadOverLine(0x481E), 0);
  Regs().FlagParameterChange();
  EXPECT_EQ(ReadOverLine(0x481E), 1);
  EXPECT_EQ(ReadOverLine(0x481E), 0);
}

TEST_F(SimRegisterMap, LockLevelAndFirmwareVersionAreSetByTheTest) {
  Regs().SetLockLevel(3);
  EXPECT_EQ(ReadOverLine(0x4644), 3);
  EXPECT_EQ(ReadOverLine(0x47F1), 0x0140);
  TSimModel model = NoDrift();
  model.FirmwareVersion = 0x010A;
  model.LockLevel = 4;
  Start({}, model);
  EXPECT_EQ(ReadOverLine(0x47F1), 0x010A);
  EXPECT_EQ(ReadOverLine(0x4644), 4);
}

TEST_F(SimRegisterMap, CalibrationWritesNeedTheUnlockWordJustBefore) {
  EXPECT_EQ(WriteOverLine(0x4812, 15), 3);
  EXPECT_EQ(WriteOverLine(0x47F1, DeliveredTuneUnlockWord), 0);
  EXPECT_EQ(WriteOverLine(0x4812, 15), 0);
  EXPECT_EQ(ReadOverLine(0x4812), 15);
  EXPECT_EQ(WriteOverLine(0x4812, 16), 3);  // one unlock covers one write
  EXPECT_EQ(ReadOverLine(0x47F1), 0x0140);  // the version is not overwritten
  EXPECT_EQ(WriteOverLine(0x47F1, 0x1234), 3);
  // The serial-settings word goes alone.
  EXPECT_EQ(WriteOverLine(0x4820, 421), 0);

  Regs().SetRequireUnlock(false);
  EXPECT_EQ(WriteOverLine(0x4821, 0x00FF), 0);
  EXPECT_EQ(ReadOverLine(0x4821), 0x00FF);
}

class SimService : public SimFixture {
 protected:
  int Unlocked(int reg, int value) {
    EXPECT_EQ(WriteOverLine(0x47F1, DeliveredTuneUnlockWord), 0);
    return WriteOverLine(reg, value);
  }
};

TEST_F(SimService, TuningCommandRunsForSomeReadsThenReportsDone) {
  ASSERT_EQ(Unlocked(0x4808, 9), 0);
  EXPECT_EQ(ReadOverLine(0x4808), 9);
  EXPECT_EQ(ReadOverLine(0x4808), 9);
  EXPECT_EQ(ReadOverLine(0x4808), 17);
  EXPECT_EQ(ReadOverLine(0x4808), 17);
}

TEST_F(SimService, ClearAdjustZeroesTheCalibrationValues) {
  ASSERT_EQ(Unlocked(0x4811, 12), 0);
  ASSERT_EQ(Unlocked(0x481A, 7), 0);
  EXPECT_EQ(Unlocked(0x4809, 1), 3);  // not the command word
  ASSERT_EQ(Unlocked(0x4809, DeliveredClearAdjustWord), 0);
  EXPECT_EQ(ReadOverLine(0x4811), 0);
  EXPECT_EQ(ReadOverLine(0x481A), 0);
}

TEST_F(SimService, RestoreDefaultResetsParametersAndSerialSettings) {
  ASSERT_EQ(WriteOverLine(0x1008, 999), 0);
  ASSERT_EQ(WriteOverLine(0x4820, 0x0523), 0);
  Regs().SetLockLevel(2);
  EXPECT_EQ(Unlocked(0x47F2, 0x1111), 3);
  ASSERT_EQ(Unlocked(0x47F2, DeliveredRestoreDefaultWord), 0);
  EXPECT_EQ(ReadOverLine(0x4708), 250);
  EXPECT_EQ(ReadOverLine(0x4820), 421);
  EXPECT_EQ(ReadOverLine(0x4644), 2);  // the lock is not a parameter
}

TEST_F(SimService, PowerResetStopsAutoTuningAndLocks) {
  ASSERT_EQ(WriteOverLine(0x10E0, 1), 0);
  ASSERT_EQ(WriteOverLine(0x4642, 0), 0);
  ASSERT_EQ(WriteOverLine(0x4643, 1234), 0);
  ASSERT_EQ(ReadOverLine(0x4643), 1);
  EXPECT_EQ(Unlocked(0x481F, 0), 3);
  ASSERT_EQ(Unlocked(0x481F, 1), 0);
  EXPECT_EQ(ReadOverLine(0x47E0), 0);
  EXPECT_EQ(ReadOverLine(0x4630) & 0x80, 0);
  EXPECT_EQ(ReadOverLine(0x4643), 0);
}

TEST_F(SimService, LockPasswordOpensTheLock) {
  Regs().SetLockPassword(12345678);
  struct Case {
    int high, low, state;
  } cases[] = {{1234, 5678, 1}, {0, 5678, 0}, {1234, 5679, 0}, {1234, 5678, 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(WriteOverLine(0x4642, c.high), 0);
    ASSERT_EQ(WriteOverLine(0x4643, c.low), 0);
    EXPECT_EQ(ReadOverLine(0x4643), c.state) << c.high << " " << c.low;
  }
}

TEST_F(SimService, ChangeCodeAsksForConfirmationAndStoresTheNewCode) {
  auto pair = [this](int reg, int code) {
    EXPECT_EQ(WriteOverLine(reg, code / 10000), 0);
    return WriteOverLine(reg + 1, code % 10000);
  };
  EXPECT_EQ(pair(0x4640, 4321), 3);  // locked: refused
  ASSERT_EQ(pair(0x4642, 1234), 0);
  ASSERT_EQ(pair(0x4640, 54321), 0);
  EXPECT_EQ(ReadOverLine(0x4641), 2);  // asks for the confirmation
  ASSERT_EQ(pair(0x4640, 54320), 0);
  EXPECT_EQ(ReadOverLine(0x4641), 4);  // mismatch: enter again
  ASSERT_EQ(pair(0x4640, 54321), 0);
  ASSERT_EQ(pair(0x4640, 54321), 0);
  EXPECT_EQ(ReadOverLine(0x4641), 3);  // taken
  EXPECT_EQ(ReadOverLine(0x4645), 54321);  // into the first empty slot
  EXPECT_EQ(Regs().LockPassword(), 1234);
  ASSERT_EQ(pair(0x4642, 1235), 0);
  EXPECT_EQ(ReadOverLine(0x4643), 0);
  ASSERT_EQ(pair(0x4642, 54321), 0);
  EXPECT_EQ(ReadOverLine(0x4643), 1);  // the new code opens the lock too
}

TEST_F(SimService, SecretResetRestoresTheLockAndSerialSettings) {
  Regs().SetLockPassword(555);
  Regs().Set(0x4645, 77);
  Regs().SetLockLevel(4);
  ASSERT_EQ(WriteOverLine(0x4820, 0x0523), 0);
  ASSERT_EQ(Unlocked(0x47F2, DeliveredSecretResetWord), 0);
  EXPECT_EQ(Regs().LockPassword(), 1234);
  EXPECT_EQ(ReadOverLine(0x4645), 0);
  EXPECT_EQ(ReadOverLine(0x4644), 0);
  EXPECT_EQ(ReadOverLine(0x4820), 421);
}

}  // namespace
}  // namespace kvxsim::test
