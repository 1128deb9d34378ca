// The register model of the simulated controller: what each holding register reads,
// what a write does, and the few behaviours behind the registers (drifting present
// values, auto-tuning, the lock password and change-code sequence, tuning and reset
// commands behind the unlock word). Plain logic without a line or a clock: callers pass
// the time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "link/GuardWords.h"
#include "sim/SimCalibration.h"
#include "sim/SimLockCodes.h"

namespace kvxsim {

struct TSimModel {
  int Channels = 8;                  // 8, or 4: present values of channels 5..8 read 0x8003
  uint16_t FirmwareVersion = 0x0140;
  int LockLevel = 0;                 // 0..4
  int32_t LockPassword = 1234;       // what 0x4642 x 10000 + 0x4643 must spell to unlock
  bool RequireUnlock = true;         // calibration writes and commands need the unlock word first
  bool Drift = true;                 // present values move around the set value
  int DriftAmplitude = 5;            // tenths of a degree
  int64_t DriftPeriodMs = 60000;
  int TuneCommandReads = 2;          // reads of 0x4808 that show a running tuning command
  uint16_t CommSetting = 421;        // factory serial-settings word
  TGuardWords Words;                 // the unlock word and the three command values
};

// Outcome of one write on the line.
struct TWriteOutcome {
  int Exception = 0;  // 0: done and echoed; else the exception code replied
  bool CommSettingChanged = false;  // 0x4820 holds a new word (written or reset)
};

class TSimRegisters {
 public:
  explicit TSimRegisters(TSimModel model = {});

  const TSimModel& Model() const { return model_; }

  // A read on the line, with its side effects (the change flag clears, a running
  // tuning command advances); nullopt for a register the controller does not hold.
  std::optional<uint16_t> Read(int reg, int64_t nowMs);
  // count registers from reg; nullopt (and no side effect) when any is not held.
  std::optional<std::vector<uint16_t>> ReadBlock(int reg, int count, int64_t nowMs);
  TWriteOutcome Write(int reg, uint16_t value);

  // Test access. Peek reads without side effects.
  std::optional<uint16_t> Peek(int reg, int64_t nowMs = 0) const;
  // Stores a value in any register and makes it held. On a present value it pins the
  // channel's reading (no drift, no 0x8003) until ReleasePresentValue.
  void Set(int reg, uint16_t value);
  void ReleasePresentValue(int channel);  // 1-based
  // Unknown registers answer with exception 2 on reads and writes until marked known.
  void MarkUnknown(int reg, int count = 1);
  void MarkKnown(int reg, int count = 1);

  void SetLockLevel(int level) { Set(0x4644, static_cast<uint16_t>(level)); }
  void SetChannels(int channels) { model_.Channels = channels; }
  void SetDrift(bool drift) { model_.Drift = drift; }
  void SetRequireUnlock(bool require) {
    model_.RequireUnlock = require;
    calibration_.SetRequireUnlock(require);
  }
  void SetTuneCommandReads(int reads) {
    model_.TuneCommandReads = reads;
    calibration_.SetTuneCommandReads(reads);
  }
  void SetLockPassword(int32_t password) { lock_.SetPassword(password); }
  void SetGuardWords(const TGuardWords& words) {
    model_.Words = words;
    calibration_.SetWords(words);
  }
  const TSimCalibration& Calibration() const { return calibration_; }
  int32_t LockPassword() const { return lock_.Password(); }
  const TSimLockCodes& Lock() const { return lock_; }
  bool Unlocked() const;
  // The front panel changed a parameter: 0x481E reads 1 once.
  void FlagParameterChange();
  // Restores every parameter to its factory value (what the restore-default command does).
  void LoadDefaults();

 private:
  std::optional<uint16_t> Lookup(int reg, int64_t nowMs) const;
  uint16_t DriftingValue(int channel, int64_t nowMs) const;
  int WriteTarget(int reg) const;  // stored register a plain write lands on, or -1
  int WriteService(int reg, uint16_t value, TWriteOutcome& outcome);
  void ResetLock();
  void PowerReset();

  TSimModel model_;
  std::map<int, uint16_t> values_;
  std::set<int> unknown_;
  std::map<int, uint16_t> pinnedPv_;  // channel index 0..7
  TSimLockCodes lock_;
  TSimCalibration calibration_;
};

}  // namespace kvxsim
