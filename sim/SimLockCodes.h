// The simulated controller's lock: the lock password that opens it, the eight lock codes
// and the change-code sequence. Registers, as the setup program uses them:
//   0x4640  first half of a new code (div 10000), or the slot 0..7 of a code box
//   0x4641  second half of a new code (mod 10000), or the code box's value; reads the
//           change-code state: 2 asks for the confirmation, 3 took the code, 4 asks for
//           the entry again, 0 nothing under way
//   0x4642  lock password div 10000 (reads 0: the password is not given away)
//   0x4643  lock password mod 10000, which judges the two halves; reads 1 while unlocked
//   0x4645..0x464C  the eight codes, 0 for an empty slot
// Any stored code opens the lock as the password does. While locked, 0x4641 refuses
// writes (exception 3). A new code is stored in the slot chosen by the last code-box
// write, else in the first empty slot (slot 1 when all are taken); a code register holds
// 16 bits, so a code above 65535 is asked for again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kvxsim {

class TSimLockCodes {
 public:
  static constexpr int First = 0x4640;
  static constexpr int CodeFirst = 0x4640;
  static constexpr int CodeSecond = 0x4641;
  static constexpr int PasswordFirst = 0x4642;
  static constexpr int PasswordSecond = 0x4643;
  static constexpr int Codes = 0x4645;
  static constexpr int CodeCount = 8;

  explicit TSimLockCodes(int32_t password) : delivered_(password), password_(password) {}

  // The lock's registers (0x4640..0x4643 and the codes; not the lock level 0x4644).
  static bool Holds(int reg);
  uint16_t Read(int reg) const;
  // 0, or the exception code the write is refused with.
  int Write(int reg, uint16_t value);
  // Test access: a code slot's register, or a reading of 0x4640..0x4643 set directly.
  void Set(int reg, uint16_t value);

  int32_t Password() const { return password_; }
  void SetPassword(int32_t password) { password_ = password; }
  bool Unlocked() const { return unlocked_; }
  uint16_t Code(int slot) const { return codes_.at(slot); }

  // Power reset: locked again, a change under way forgotten; password and codes kept.
  void Lock();
  // The secret-reset command: the delivered password, no codes, locked.
  void Reset();

 private:
  void ChangeCode(uint16_t second);
  bool Known(int64_t entered) const;
  int SlotForNewCode() const;

  int32_t delivered_;
  int32_t password_;
  std::array<uint16_t, CodeCount> codes_{};
  uint16_t codeFirst_ = 0;
  uint16_t passwordFirst_ = 0;
  uint16_t changeState_ = 0;
  bool unlocked_ = false;
  std::optional<int32_t> entry_;  // a new code awaiting its confirmation
  std::optional<int> chosenSlot_;
};

}  // namespace kvxsim
