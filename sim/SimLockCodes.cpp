/*
 * Keeps the lock as a small state machine over register writes: the first half of a password or
 * code is only stored, and the write of the second half triggers the decision. A correct password
 * pair sets unlocked_, which ChangeCode depends on; ChangeCode then picks a slot, takes an entry
 * or compares its confirmation.
 */
#include "sim/SimLockCodes.h"

namespace kvxsim {

namespace {

constexpr int32_t Half = 10000;
constexpr uint16_t AskConfirm = 2;
constexpr uint16_t Taken = 3;
constexpr uint16_t EnterAgain = 4;
constexpr int RefusedException = 3;

}  // namespace

// 0x4644 lies between the two ranges and is left out. Read and Set rely on this check by the
// caller: for that address codes_.at() would throw.
bool TSimLockCodes::Holds(int r) {
  return (r >= CodeFirst && r <= PasswordSecond) || (r >= Codes && r < Codes + CodeCount);
}

uint16_t TSimLockCodes::Read(int r) const {
  switch (r) {
    case CodeFirst: return codeFirst_;
    case CodeSecond: return changeState_;
    case PasswordFirst: return 0;
    case PasswordSecond: return unlocked_ ? 1 : 0;
    default: return codes_.at(r - Codes);
  }
}

void TSimLockCodes::Set(int r, uint16_t value) {
  switch (r) {
    case CodeFirst: codeFirst_ = value; break;
    case CodeSecond: changeState_ = value; break;
    case PasswordFirst: passwordFirst_ = value; break;
    case PasswordSecond: unlocked_ = value == 1; break;
    default: codes_.at(r - Codes) = value; break;
  }
}

int TSimLockCodes::Write(int r, uint16_t value) {
  switch (r) {
    case CodeFirst: codeFirst_ = value; return 0;
    case PasswordFirst: passwordFirst_ = value; return 0;
    case PasswordSecond:
      // Password 1234 arrives as 0 and then 1234. A wrong pair also locks an open lock again.
      unlocked_ = Known(int64_t{passwordFirst_} * Half + value);
      return 0;
    case CodeSecond:
      if (!unlocked_) return RefusedException;
      ChangeCode(value);
      return 0;
    default: return RefusedException;  // the codes change only through the sequence
  }
}

bool TSimLockCodes::Known(int64_t entered) const {
  if (entered == password_) return true;
  for (uint16_t code : codes_)
    if (code != 0 && code == entered) return true;
  return false;
}

// A code box sends its slot and the code it shows: that chooses the slot the next new
// code goes to. Anything else is an entry or, while one waits, its confirmation.
void TSimLockCodes::ChangeCode(uint16_t second) {
  // Slot 2 holding 1234 is chosen by the writes 2 and 1234. While an entry waits the same pair is
  // read as its confirmation, 21234.
  const bool codeBox =
      !entry_ && codeFirst_ < CodeCount && codes_[codeFirst_] != 0 && codes_[codeFirst_] == second;
  if (codeBox) {
    chosenSlot_ = codeFirst_;
    changeState_ = 0;
    return;
  }
  // 12345 comes as 1 and 2345. Zero is refused because it would read as an empty slot.
  const int64_t code = int64_t{codeFirst_} * Half + second;
  if (code == 0 || code > 0xFFFF) {
    entry_.reset();
    changeState_ = EnterAgain;
  } else if (!entry_) {
    entry_ = static_cast<int32_t>(code);
    changeState_ = AskConfirm;
  } else if (*entry_ == code) {
    codes_[SlotForNewCode()] = static_cast<uint16_t>(code);
    entry_.reset();
    chosenSlot_.reset();
    changeState_ = Taken;
  } else {
    entry_.reset();
    changeState_ = EnterAgain;
  }
}

// With no slot chosen and none empty, the code in slot 0 is overwritten.
int TSimLockCodes::SlotForNewCode() const {
  if (chosenSlot_) return *chosenSlot_;
  for (int i = 0; i < CodeCount; ++i)
    if (codes_[i] == 0) return i;
  return 0;
}

void TSimLockCodes::Lock() {
  unlocked_ = false;
  changeState_ = 0;
  entry_.reset();
  chosenSlot_.reset();
}

void TSimLockCodes::Reset() {
  Lock();
  // Goes back to the constructor's password, whatever SetPassword has set since.
  password_ = delivered_;
  codes_.fill(0);
  codeFirst_ = 0;
  passwordFirst_ = 0;
}

}  // namespace kvxsim
