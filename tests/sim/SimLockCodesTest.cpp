// The simulated controller's lock on its own: the password halves, the change-code
// sequence, the code boxes' slot choice and the resets.
#include <gtest/gtest.h>

#include "sim/SimLockCodes.h"

namespace kvxsim::test {
namespace {

using L = TSimLockCodes;

int Pair(TSimLockCodes& lock, int firstReg, int64_t first, int64_t second) {
  EXPECT_EQ(lock.Write(firstReg, static_cast<uint16_t>(first)), 0);
  return lock.Write(firstReg + 1, static_cast<uint16_t>(second));
}
int Password(TSimLockCodes& lock, int64_t v) {
  return Pair(lock, L::PasswordFirst, v / 10000, v % 10000);
}
int NewCode(TSimLockCodes& lock, int64_t v) {
  return Pair(lock, L::CodeFirst, v / 10000, v % 10000);
}

TEST(SimLockCodes, PasswordHalvesJudgedByTheSecond) {
  struct Case {
    const char* name;
    int first, second;
    bool unlocked;
  } cases[] = {
      {"BothHalvesRight", 1234, 5678, true},
      {"FirstHalfMissing", 0, 5678, false},
      {"SecondHalfOff", 1234, 5679, false},
      {"HalvesSwapped", 5678, 1234, false},
      {"RightAgain", 1234, 5678, true},
  };
  TSimLockCodes lock(12345678);
  for (const Case& c : cases) {
    ASSERT_EQ(Pair(lock, L::PasswordFirst, c.first, c.second), 0);
    EXPECT_EQ(lock.Read(L::PasswordSecond), c.unlocked ? 1 : 0) << c.name;
    EXPECT_EQ(lock.Unlocked(), c.unlocked) << c.name;
    EXPECT_EQ(lock.Read(L::PasswordFirst), 0) << c.name;  // not given away
  }
}

TEST(SimLockCodes, ChangeCodeStatesAndWhereTheCodeGoes) {
  struct Step {
    const char* name;
    int64_t code;
    int state;
    int slot1, slot2;  // registers 0x4645 and 0x4646 after the step
  } steps[] = {
      {"FirstEntryAsksForConfirmation", 4321, 2, 0, 0},
      {"MatchingConfirmationStores", 4321, 3, 4321, 0},
      {"NextEntry", 40000, 2, 4321, 0},
      {"DifferentConfirmationAsksAgain", 40001, 4, 4321, 0},
      {"EntryAfterARefusal", 40000, 2, 4321, 0},
      {"StoredInTheNextEmptySlot", 40000, 3, 4321, 40000},
      {"BeyondSixteenBitsAskedAgain", 65536, 4, 4321, 40000},
      {"ZeroAskedAgain", 0, 4, 4321, 40000},
  };
  TSimLockCodes lock(1234);
  ASSERT_EQ(Password(lock, 1234), 0);
  for (const Step& s : steps) {
    ASSERT_EQ(NewCode(lock, s.code), 0) << s.name;
    EXPECT_EQ(lock.Read(L::CodeSecond), s.state) << s.name;
    EXPECT_EQ(lock.Read(L::Codes), s.slot1) << s.name;
    EXPECT_EQ(lock.Read(L::Codes + 1), s.slot2) << s.name;
  }
  // A stored code opens the lock as the password does.
  ASSERT_EQ(Password(lock, 1), 0);
  EXPECT_FALSE(lock.Unlocked());
  ASSERT_EQ(Password(lock, 40000), 0);
  EXPECT_TRUE(lock.Unlocked());
}

TEST(SimLockCodes, CodeBoxChoosesTheSlotTheNextCodeReplaces) {
  TSimLockCodes lock(1234);
  lock.Set(L::Codes + 0, 111);
  lock.Set(L::Codes + 2, 0x8001);
  ASSERT_EQ(Password(lock, 1234), 0);
  // Slot 2 sends back the code it holds: chosen, no change under way.
  ASSERT_EQ(Pair(lock, L::CodeFirst, 2, 0x8001), 0);
  EXPECT_EQ(lock.Read(L::CodeSecond), 0);
  EXPECT_EQ(lock.Code(2), 0x8001);
  ASSERT_EQ(NewCode(lock, 777), 0);
  ASSERT_EQ(NewCode(lock, 777), 0);
  EXPECT_EQ(lock.Read(L::CodeSecond), 3);
  EXPECT_EQ(lock.Code(2), 777);
  EXPECT_EQ(lock.Code(0), 111);
  EXPECT_EQ(lock.Code(1), 0);
  // Without a choice the next code goes to the first empty slot.
  ASSERT_EQ(NewCode(lock, 888), 0);
  ASSERT_EQ(NewCode(lock, 888), 0);
  EXPECT_EQ(lock.Code(1), 888);
}

TEST(SimLockCodes, LockedRefusesCodeWritesAndCodesAreNotWrittenDirectly) {
  TSimLockCodes lock(1234);
  EXPECT_EQ(NewCode(lock, 4321), 3);
  EXPECT_EQ(lock.Read(L::CodeSecond), 0);
  ASSERT_EQ(Password(lock, 1234), 0);
  EXPECT_EQ(lock.Write(L::Codes + 3, 55), 3);
  EXPECT_EQ(lock.Code(3), 0);
}

TEST(SimLockCodes, PowerResetLocksAndSecretResetRestoresTheDeliveredLock) {
  TSimLockCodes lock(1234);
  lock.SetPassword(999);
  ASSERT_EQ(Password(lock, 999), 0);
  ASSERT_EQ(NewCode(lock, 4321), 0);
  ASSERT_EQ(lock.Read(L::CodeSecond), 2);
  lock.Lock();
  EXPECT_FALSE(lock.Unlocked());
  EXPECT_EQ(lock.Read(L::CodeSecond), 0);
  // The entry under way was forgotten: the same code is a first entry again.
  ASSERT_EQ(Password(lock, 999), 0);
  ASSERT_EQ(NewCode(lock, 4321), 0);
  EXPECT_EQ(lock.Read(L::CodeSecond), 2);
  ASSERT_EQ(NewCode(lock, 4321), 0);
  ASSERT_EQ(lock.Code(0), 4321);

  lock.Reset();
  EXPECT_EQ(lock.Password(), 1234);
  EXPECT_EQ(lock.Code(0), 0);
  EXPECT_FALSE(lock.Unlocked());
  ASSERT_EQ(Password(lock, 4321), 0);
  EXPECT_FALSE(lock.Unlocked());
}

}  // namespace
}  // namespace kvxsim::test
