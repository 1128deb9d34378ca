/*
 * Routes each register address to the store that owns it: the lock, the calibration part, the
 * pinned present values or the values_ map for plain parameters. A mark in unknown_ overrides them
 * all. Reads go through Lookup, which changes nothing, and Read adds the side effects afterwards.
 * Writes arrive at separate addresses for many parameters and are mapped to the stored register,
 * while service commands can reach back into the defaults, the lock and the auto-tuning state.
 */
#include "sim/SimRegisters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/RegisterMap.h"

namespace kvxsim {

namespace {

// Returned as an ordinary value, so a read of an absent channel succeeds and does not become an
// exception.
constexpr uint16_t NotFound = 0x8003;

// Per-channel blocks that the 0x10xx write block reaches (read base - 0x3700).
constexpr int WritableChannelBlocks[] = {
    reg::SetValue,    reg::RangeHi,       reg::RangeLo,       reg::InputOffset,
    reg::Pb,          reg::Ti,            reg::Td,            reg::IOffset,
    reg::PdOffset,    reg::Coefficient,   reg::DeadBand,      reg::Hysteresis1,
    reg::Hysteresis2, reg::Output1,       reg::Output2,       reg::Alarm1High,
    reg::Alarm1Low,   reg::InputType,     reg::MainOutputMode, reg::SubOutputMode,
    reg::ControlMethod, reg::AlarmMode,   reg::CycleTime1,    reg::CycleTime2,
    reg::RunState};

bool InBlock(int r, int base, int size = reg::ChannelBlock) { return r >= base && r < base + size; }

}  // namespace

TSimRegisters::TSimRegisters(TSimModel model)
    : model_(model), lock_(model.LockPassword), calibration_(model.Words, model.TuneCommandReads) {
  calibration_.SetRequireUnlock(model.RequireUnlock);
  LoadDefaults();
  values_[reg::LockLevel] = static_cast<uint16_t>(model_.LockLevel);
}

void TSimRegisters::LoadDefaults() {
  // Fetched before the map is cleared, since the present level has to survive. On the first call
  // the map is empty and the model supplies it.
  const int lockLevel = values_.count(reg::LockLevel) ? values_[reg::LockLevel] : model_.LockLevel;
  values_.clear();
  // Writes one value per channel, computed from the zero-based channel index; fill is the case
  // where the channels share a value.
  auto block = [this](int base, auto valueOf) {
    for (int i = 0; i < reg::ChannelBlock; ++i) values_[base + i] = static_cast<uint16_t>(valueOf(i));
  };
  auto fill = [&block](int base, int value) { block(base, [value](int) { return value; }); };

  block(reg::SetValue, [](int i) { return 250 + 50 * i; });  // 25.0, 30.0, ... degrees
  fill(reg::RangeHi, 4000);
  fill(reg::RangeLo, 0xF830);  // -200.0
  fill(reg::InputOffset, 0);
  fill(reg::Pb, 100);
  fill(reg::Ti, 240);
  fill(reg::Td, 60);
  fill(reg::IOffset, 0);
  fill(reg::PdOffset, 0);
  fill(reg::Coefficient, 100);
  fill(reg::DeadBand, 0);
  fill(reg::Hysteresis1, 10);
  fill(reg::Hysteresis2, 10);
  block(reg::Output1, [](int i) { return 100 * (i + 1); });
  fill(reg::Output2, 0);
  fill(reg::Alarm1High, 40);
  fill(reg::Alarm1Low, 40);
  fill(reg::InputType, 0);
  fill(reg::MainOutputMode, 0);
  fill(reg::SubOutputMode, 2);
  fill(reg::ControlMethod, 0);
  fill(reg::AlarmMode, 0);
  fill(reg::CycleTime1, 20);
  fill(reg::CycleTime2, 20);
  fill(reg::RunState, 1);
  fill(reg::AtState, 0);
  values_[reg::FirmwareVersion] = model_.FirmwareVersion;
  values_[reg::ResetCommand] = 0;
  values_[reg::TemperatureUnit] = 1;

  for (int base : {reg::TimeLeftSeconds, reg::TimeLeftMinutes, reg::RunningPattern,
                   reg::RunningStep, reg::StartPattern, reg::StartStep})
    fill(base, 0);
  fill(reg::StatusBits, 0x40);  // output 1 on
  fill(reg::ControlMax, 1000);
  fill(reg::ControlMin, 0);

  // The lock is no parameter: restoring the defaults leaves it as it is.
  values_[reg::LockLevel] = static_cast<uint16_t>(lockLevel);

  for (int p = 0; p < 8; ++p) {
    values_[reg::ProgStepMax + p] = 0;
    values_[reg::ProgLoopCount + p] = 0;
    values_[reg::ProgLinkPattern + p] = 8;  // program end
  }
  for (int k = 0; k < reg::ProgSteps; ++k) {
    values_[reg::ProgSetValues + k] = 0;
    values_[reg::ProgTimes + k] = 0;
  }

  calibration_.LoadDefaults();
  values_[reg::ParameterChanged] = 0;
  values_[reg::CommSetting] = model_.CommSetting;

  // Pinned channels go back to drifting, but marks in unknown_ stay, so a register marked unknown
  // is still refused after the defaults return.
  pinnedPv_.clear();
}

uint16_t TSimRegisters::DriftingValue(int channel, int64_t nowMs) const {
  // Set values are stored as unsigned words but mean signed tenths: 0xF830 has to count as -2000
  // before the offset is added.
  const int sv = static_cast<int16_t>(values_.at(reg::SetValue + channel));
  int offset = 0;
  if (model_.Drift && model_.DriftPeriodMs > 0) {
    // The remainder keeps the phase within one period. For channel 0 with a set value of 250,
    // amplitude 5 and period 60000, a time of 15000 gives a quarter turn and a reading of 255; the
    // 0.7 radians per channel keep the channels from moving together.
    const double phase = 2 * std::numbers::pi * static_cast<double>(nowMs % model_.DriftPeriodMs) /
                         static_cast<double>(model_.DriftPeriodMs);
    offset = static_cast<int>(std::lround(model_.DriftAmplitude * std::sin(phase + 0.7 * channel)));
  }
  // Clamping to the signed 16-bit range keeps a set value near its limit from wrapping to the
  // opposite sign.
  return static_cast<uint16_t>(std::clamp(sv + offset, -32768, 32767));
}

std::optional<uint16_t> TSimRegisters::Lookup(int r, int64_t nowMs) const {
  // Tested first, so a marked register is refused even when a store holds a value for it.
  if (unknown_.count(r)) return std::nullopt;
  if (TSimLockCodes::Holds(r)) return lock_.Read(r);
  if (TSimCalibration::Holds(r)) return calibration_.Peek(r);
  if (InBlock(r, reg::PresentValue)) {
    const int channel = r - reg::PresentValue;
    // A pin comes before the channel count, so channel 6 can be given a reading on a four-channel
    // model.
    if (auto pin = pinnedPv_.find(channel); pin != pinnedPv_.end()) return pin->second;
    if (channel >= model_.Channels) return NotFound;
    return DriftingValue(channel, nowMs);
  }
  if (r >= reg::ProgInterleaved && r < reg::ProgInterleavedEnd) {
    // Set values sit at even offsets and times at odd ones: offset 5 gives k = 2 and the time of
    // that step. Both views share one stored value.
    const int k = (r - reg::ProgInterleaved) / 2;
    return values_.at(((r - reg::ProgInterleaved) % 2 ? reg::ProgTimes : reg::ProgSetValues) + k);
  }
  auto it = values_.find(r);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<uint16_t> TSimRegisters::Peek(int r, int64_t nowMs) const { return Lookup(r, nowMs); }

std::optional<uint16_t> TSimRegisters::Read(int r, int64_t nowMs) {
  auto value = Lookup(r, nowMs);
  if (!value) return value;
  // Cleared after Lookup has taken the value, so this reader still gets the 1 and the next one
  // gets 0.
  if (r == reg::ParameterChanged) values_[r] = 0;
  // Lookup used Peek, which has no side effects; this second call is the one that lets a running
  // command advance.
  if (TSimCalibration::Holds(r)) return calibration_.Read(r);
  return value;
}

std::optional<std::vector<uint16_t>> TSimRegisters::ReadBlock(int r, int count, int64_t nowMs) {
  calibration_.Disarm();  // a read between the unlock word and its write spends it
  // Checks the whole block before reading any of it. Otherwise a block refused at its last
  // register could already have cleared the change flag or advanced a tuning command.
  for (int i = 0; i < count; ++i)
    if (!Lookup(r + i, nowMs)) return std::nullopt;
  std::vector<uint16_t> values;
  for (int i = 0; i < count; ++i) values.push_back(*Read(r + i, nowMs));
  return values;
}

void TSimRegisters::Set(int r, uint16_t value) {
  // Setting a register also removes its unknown mark, or the new value could not be read. The
  // branches below follow the same owners as Lookup, so a value is stored where reads look for it.
  unknown_.erase(r);
  if (TSimLockCodes::Holds(r)) {
    lock_.Set(r, value);
    return;
  }
  if (InBlock(r, reg::PresentValue)) {
    pinnedPv_[r - reg::PresentValue] = value;
    return;
  }
  if (TSimCalibration::Holds(r)) {
    calibration_.Set(r, value);
    return;
  }
  values_[r] = value;
}

// Pins are keyed from zero, so channel 1 releases key 0. Releasing a channel without a pin does
// nothing.
void TSimRegisters::ReleasePresentValue(int channel) { pinnedPv_.erase(channel - 1); }

// Marks are kept apart from the values: the stored contents survive, and MarkKnown brings them
// back unchanged. It cannot create a register that has no value.
void TSimRegisters::MarkUnknown(int r, int count) {
  for (int i = 0; i < count; ++i) unknown_.insert(r + i);
}

void TSimRegisters::MarkKnown(int r, int count) {
  for (int i = 0; i < count; ++i) unknown_.erase(r + i);
}

bool TSimRegisters::Unlocked() const { return lock_.Unlocked(); }

void TSimRegisters::FlagParameterChange() { values_[reg::ParameterChanged] = 1; }

// Maps a written address to the stored one. The offset address is tried against the writable
// blocks first, then the registers written at their own address, then the interleaved program
// view. Write answers -1 with exception 2.
int TSimRegisters::WriteTarget(int r) const {
  const int target = r + reg::WriteOffset;
  for (int base : WritableChannelBlocks)
    if (InBlock(target, base)) return target;
  if (InBlock(r, reg::StartPattern) || InBlock(r, reg::StartStep) || InBlock(r, reg::ControlMax) ||
      InBlock(r, reg::ControlMin) || r == reg::TemperatureUnit)
    return r;
  if (r >= reg::ProgStepMax && r < reg::ProgInterleaved) return r;
  if (r >= reg::ProgInterleaved && r < reg::ProgInterleavedEnd) {
    const int k = (r - reg::ProgInterleaved) / 2;
    return ((r - reg::ProgInterleaved) % 2 ? reg::ProgTimes : reg::ProgSetValues) + k;
  }
  return -1;
}

TWriteOutcome TSimRegisters::Write(int r, uint16_t value) {
  TWriteOutcome outcome;
  if (unknown_.count(r)) {
    calibration_.Disarm();
    outcome.Exception = 2;
    return outcome;
  }
  // The unlock word covers the one write that follows it.
  if (r == reg::FirmwareVersion) {
    // The written word is compared and not stored, so the register keeps reading the firmware
    // version.
    if (!calibration_.Unlock(value)) outcome.Exception = 3;
    return outcome;
  }
  if (TSimCalibration::Holds(r)) {
    // Handled before the Disarm below, because the calibration part has to judge this write while
    // the unlock may still be in force.
    outcome.Exception = WriteService(r, value, outcome);
    return outcome;
  }
  // From here on the write is an ordinary one and uses up the unlock, even if it is refused
  // further down.
  calibration_.Disarm();
  if (r == reg::CommSetting) {
    values_[r] = value;
    // Reported even when the word equals the stored one.
    outcome.CommSettingChanged = true;
    return outcome;
  }
  if (r >= reg::CodeHigh && r <= reg::PasswordLow) {
    outcome.Exception = lock_.Write(r, value);
    return outcome;
  }
  if (InBlock(r, reg::AtWrite)) {
    // Refused before anything is stored, so the auto-tuning state and its status bit stay in step.
    if (value > 1) {
      outcome.Exception = 3;
      return outcome;
    }
    const int channel = r - reg::AtWrite;
    values_[reg::AtState + channel] = value;
    uint16_t& status = values_[reg::StatusBits + channel];
    // Changes just the auto-tuning bit; others, such as the default 0x40, are kept.
    status = value ? (status | reg::StatusAtBit) : (status & ~reg::StatusAtBit);
    return outcome;
  }
  const int target = WriteTarget(r);
  // The mark may sit on the stored address while the write came in at another one, so the target
  // is tested as well as r.
  if (target < 0 || unknown_.count(target)) {
    outcome.Exception = 2;
    return outcome;
  }
  values_[target] = value;
  return outcome;
}

// The calibration part decides whether the write is accepted and reports what else must happen.
// The effects are carried out here because they touch the lock and values_, which it does not own.
int TSimRegisters::WriteService(int r, uint16_t value, TWriteOutcome& outcome) {
  TSimCalibration::TEffect effect = TSimCalibration::TEffect::None;
  const int exception = calibration_.Write(r, value, effect);
  switch (effect) {
    case TSimCalibration::TEffect::PowerReset: PowerReset(); break;
    case TSimCalibration::TEffect::RestoreDefaults:
      LoadDefaults();
      calibration_.CommandDone();
      outcome.CommSettingChanged = true;
      break;
    case TSimCalibration::TEffect::SecretReset:
      ResetLock();
      calibration_.CommandDone();
      // ResetLock leaves this word alone, so it is restored here; in the restore-defaults case
      // LoadDefaults has already done it.
      values_[reg::CommSetting] = model_.CommSetting;
      outcome.CommSettingChanged = true;
      break;
    case TSimCalibration::TEffect::None: break;
  }
  return exception;
}

void TSimRegisters::ResetLock() {
  lock_.Reset();
  values_[reg::LockLevel] = 0;
}

// Ends what was in progress: the lock closes, a command stops and auto-tuning ends on each
// channel. Parameters, pinned readings and the lock level stay as they are.
void TSimRegisters::PowerReset() {
  lock_.Lock();
  calibration_.StopCommand();
  for (int i = 0; i < reg::ChannelBlock; ++i) {
    values_[reg::AtState + i] = 0;
    values_[reg::StatusBits + i] &= ~reg::StatusAtBit;
  }
}

}  // namespace kvxsim
