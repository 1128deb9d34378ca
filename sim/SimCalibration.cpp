/*
 * Keeps the calibration values in a map and runs the commands written among them. Unlock arms the
 * block, and the next Write uses that up whether or not it succeeds. Commands that reach beyond
 * the block change nothing here and come back as an effect for the caller to carry out. A tuning
 * command makes progress only through Read; Peek leaves it alone.
 */
#include "sim/SimCalibration.h"

#include <algorithm>

#include "sim/RegisterMap.h"

namespace kvxsim {

namespace {

// The calibration values that "clear adjust" sets to 0.
constexpr int AdjustRegisters[] = {0x480A, 0x480B, 0x4811, 0x4812, 0x4814,
                                   0x4815, 0x4817, 0x4818, 0x4819, 0x481A};

}  // namespace

TSimCalibration::TSimCalibration(const TGuardWords& words, int tuneCommandReads)
    : words_(words), tuneCommandReads_(tuneCommandReads) {
  LoadDefaults();
}

bool TSimCalibration::Holds(int r) {
  if (r == reg::ResetCommand || r == reg::OutInvert || r == reg::PowerReset) return true;
  return r >= reg::CalibrationFirst && r < reg::ParameterChanged;
}

// Also disarms, but keeps the guard words, the read count setting and the unlock requirement.
void TSimCalibration::LoadDefaults() {
  values_.clear();
  values_[reg::ResetCommand] = 0;
  values_[reg::PowerReset] = 0;
  values_[reg::OutInvert] = 0;
  for (int r = reg::CalibrationFirst; r < reg::ParameterChanged; ++r) values_[r] = 0;
  tuneReadsLeft_ = 0;
  armed_ = false;
}

void TSimCalibration::CommandDone() {
  tuneReadsLeft_ = 0;
  values_[reg::TuneCommand] = reg::TuneDone;
}

void TSimCalibration::StopCommand() {
  tuneReadsLeft_ = 0;
  values_[reg::TuneCommand] = 0;
}

uint16_t TSimCalibration::Peek(int r) const {
  auto it = values_.find(r);
  return it == values_.end() ? 0 : it->second;
}

uint16_t TSimCalibration::Read(int r) {
  const uint16_t value = Peek(r);
  // The value was fetched before the countdown, so with a count of 3 the first three reads return
  // the command and the fourth returns 17.
  if (r == reg::TuneCommand && tuneReadsLeft_ > 0 && --tuneReadsLeft_ == 0)
    values_[r] = reg::TuneDone;
  return value;
}

void TSimCalibration::Set(int r, uint16_t value) {
  if (r == reg::TuneCommand) tuneReadsLeft_ = 0;
  values_[r] = value;
}

bool TSimCalibration::Unlock(uint16_t value) {
  // A wrong word also takes back an unlock given earlier.
  armed_ = value == words_.TuneUnlockWord;
  return armed_;
}

int TSimCalibration::Write(int r, uint16_t value, TEffect& effect) {
  effect = TEffect::None;
  const bool armed = armed_;
  armed_ = false;
  if (requireUnlock_ && !armed) return 3;
  switch (r) {
    case reg::TuneCommand:
      values_[r] = value;
      // At least one read returns the command itself, even with a configured count of 0. Other
      // values stay as written and never turn into 17.
      tuneReadsLeft_ = IsTuningCommand(value) ? std::max(tuneCommandReads_, 1) : 0;
      return 0;
    case reg::ClearAdjust:
      if (value != words_.ClearAdjustWord) return 3;
      for (int a : AdjustRegisters) values_[a] = 0;
      CommandDone();
      return 0;
    case reg::PowerReset:
      if (value != 1) return 3;
      effect = TEffect::PowerReset;
      return 0;
    case reg::ResetCommand:
      if (value == words_.RestoreDefaultWord) {
        effect = TEffect::RestoreDefaults;
      } else if (value == words_.SecretResetWord) {
        effect = TEffect::SecretReset;
      } else {
        return 3;
      }
      return 0;
    default:
      values_[r] = value;
      return 0;
  }
}

}  // namespace kvxsim
