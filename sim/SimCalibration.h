// The calibration block and service commands of the simulated controller: the
// calibration values, the output inversion mask, the tuning-command status at 0x4808
// (the command's own value, 16 or less, for a few reads, then 17; the other commands
// finish at once), clearing the adjust values, and the guard that lets a calibration
// write or command through only when it comes directly after the controller's unlock
// word at 0x47F1. The effects on the rest of the controller (defaults, lock reset,
// power reset) are reported to the caller.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "link/GuardWords.h"

namespace kvxsim {

class TSimCalibration {
 public:
  // What a command does beyond this block.
  enum class TEffect { None, RestoreDefaults, SecretReset, PowerReset };

  TSimCalibration(const TGuardWords& words, int tuneCommandReads);

  // 0x47F2, 0x4808..0x481D, 0x481F and 0x4821.
  static bool Holds(int reg);
  static bool IsTuningCommand(uint16_t value) {
    return value == 9 || value == 10 || value == 13 || value == 14;
  }

  uint16_t Peek(int reg) const;
  // A read on the line: a running tuning command counts its reads down.
  uint16_t Read(int reg);
  void Set(int reg, uint16_t value);

  // A request other than a write to a held register: the unlock covers only the very
  // next request. The unlock write itself: true when it is the unlock word.
  void Disarm() { armed_ = false; }
  bool Unlock(uint16_t value);
  // A write to a held register: 0, or the exception code (3 without the unlock right
  // before it, or for a command value the register does not take).
  int Write(int reg, uint16_t value, TEffect& effect);

  void LoadDefaults();  // every value 0, no command running
  void StopCommand();   // a power reset ends a running tuning command
  // The commands other than tuning finish at once: the status reads 17.
  void CommandDone();

  const TGuardWords& Words() const { return words_; }
  void SetWords(const TGuardWords& words) { words_ = words; }
  void SetTuneCommandReads(int reads) { tuneCommandReads_ = reads; }
  void SetRequireUnlock(bool require) { requireUnlock_ = require; }
  bool Armed() const { return armed_; }

 private:
  TGuardWords words_;
  int tuneCommandReads_;
  bool requireUnlock_ = true;
  std::map<int, uint16_t> values_;
  bool armed_ = false;
  int tuneReadsLeft_ = 0;
};

}  // namespace kvxsim
