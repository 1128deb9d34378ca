/*
 * Turns the replies of monitor steps 0 to 5 into present values, set values, gauges and lamps, and
 * handles the auto-tuning, display-choice and unit controls. Steps 1 and 5 have two meanings,
 * chosen by ProgStatusPass: set values and the change flag, or two parts of the running program's
 * status. Step 5 switches the pass and advances the phase, so the program status is gathered over
 * three phases in the shared state.
 */
#include "panels/StatusPanel.h"

#include "link/RegisterValue.h"
#include "panels/StatusTexts.h"

namespace {

constexpr int32_t UnitRegister = 0x10F0;
constexpr int32_t AtBit = 0x80;

struct TLampBit {
  TStatusLamp Lamp;
  int32_t Bit;
};
// Rows 2..5 of the lamp table; row 1 (bit 7) is the auto-tuning state.
constexpr TLampBit kLampBits[] = {
    {TStatusLamp::Out1, 0x40},
    {TStatusLamp::Out2, 0x20},
    {TStatusLamp::Alarm1, 0x10},
    {TStatusLamp::Alarm2, 0x02},
};

bool ValidChannel(int channel) { return channel >= 1 && channel <= 8; }

}  // namespace

void TStatusPanel::ShowStep(int step, int channelCount, int lampCount) {
  switch (step) {
    case 0: ShowPresentValues(channelCount); break;
    case 1: ShowSetValues(channelCount); break;
    case 2:
    case 3:
      // Step 2 fills output 1 and step 3 output 2.
      for (int n = 1; n <= channelCount; ++n)
        view_.SetOutputGauge(n, step - 1, s_.Link.RxValues[n - 1]);
      break;
    case 4: ShowLamps(channelCount, lampCount); break;
    case 5: ShowChangeFlagOrProgStatus(channelCount); break;
    default: break;
  }
}

// Besides giving the text, this switches the program to the four-channel model when the code says
// the channel was not found. Nothing here switches it back.
std::string TStatusPanel::SensorErrorText(TRegisterValue v) {
  if (v == ChannelNotFoundCode) s_.FourChannelModel = true;
  return SensorCodeText(v);
}

void TStatusPanel::ShowPresentValues(int channelCount) {
  // The count stays as the entry fixed it even when a code switches the model: the
  // reply that carries 0x8003 still shows all of its channels.
  for (int n = 1; n <= channelCount; ++n) {
    const TRegisterValue v = s_.Link.RxValues[n - 1];
    view_.SetPresentValue(n, IsSensorCode(v) ? SensorErrorText(v) : FormatValue(v, 1));
  }
}

void TStatusPanel::ShowSetValues(int channelCount) {
  for (int n = 1; n <= channelCount; ++n) {
    const int32_t v = s_.Link.RxValues[n - 1];
    if (!s_.ProgStatusPass) {
      // A program-controlled channel's label belongs to the status text written at step 5; a plain
      // set value would overwrite it.
      if (!p_.ProgControlled[n]) view_.SetSetValue(n, FormatValue(v, 1));
      continue;
    }
    switch (s_.ProgStatusPhase) {
      case 0: p_.ProgPattern[n] = v; break;
      case 1: p_.ProgCurrentSV[n] = v; break;
      case 2: p_.ProgTimeLeftSec[n] = v; break;
      default: break;
    }
  }
}

void TStatusPanel::ShowLamps(int channelCount, int lampCount) {
  for (int n = 1; n <= channelCount; ++n) {
    const int32_t v = s_.Link.RxValues[n - 1];
    const bool tuning = (v & AtBit) != 0;
    if (tuning != p_.AtRunning[n]) {
      // The AT state of step 40 must follow: read the parameter block again.
      s_.Flags.FullScan = true;
      p_.AtRunning[n] = tuning;
    }
    // lampCount includes the auto-tuning row handled above, so a count of 5 covers all four
    // entries of kLampBits and is the highest the table allows.
    for (int row = 1; row < lampCount; ++row) {
      const TLampBit& lamp = kLampBits[row - 1];
      view_.SetLamp(n, lamp.Lamp, (v & lamp.Bit) != 0);
    }
  }
}

void TStatusPanel::ShowChangeFlagOrProgStatus(int channelCount) {
  const auto& rx = s_.Link.RxValues;
  if (!s_.ProgStatusPass) {
    if (rx[0] == 1) s_.Flags.FullScan = true;
    s_.ProgStatusPass = true;
    return;
  }
  const int32_t phase = s_.ProgStatusPhase;
  // In phase 1 the first register holds the unit, with nonzero meaning degrees C.
  if (s_.LockLevel == 0 && phase == 1) view_.SetUnitLook(rx[0] != 0);
  for (int n = 1; n <= channelCount; ++n) {
    if (phase == 0) p_.ProgStep[n] = rx[n - 1];
    if (phase == 2) p_.ProgTimeLeftMin[n] = rx[n - 1];
    if (p_.ProgControlled[n]) view_.SetSetValue(n, ProgStatusTextOf(n));
  }
  // Phases run 0, 1, 2, 0. Phase 0 brings pattern and step, phase 1 the current set value and
  // unit, phase 2 seconds and minutes left.
  s_.ProgStatusPhase = phase >= 2 ? 0 : phase + 1;
  s_.ProgStatusPass = false;
}

std::string TStatusPanel::ProgStatusTextOf(int n) const {
  TProgStatusInputs in;
  in.DisplayMode = p_.ProgDisplayMode[n];
  in.RunState = p_.RunState[n];
  in.Pattern = p_.ProgPattern[n];
  in.Step = p_.ProgStep[n];
  in.CurrentSV = p_.ProgCurrentSV[n];
  in.TimeLeftMin = p_.ProgTimeLeftMin[n];
  in.TimeLeftSec = p_.ProgTimeLeftSec[n];
  return ProgStatusText(in);
}

void TStatusPanel::AT1Click(int n) {
  if (!ValidChannel(n)) return;
  // Start or stop by the state last read from the controller, not by the look.
  const bool start = p_.AtStateRead[n] == 0;
  p_.AtRunning[n] = start;
  view_.SetAtLook(n, start);
  s_.Board.Post(AtWriteBase + n - 1, start ? 1 : 0);
}

void TStatusPanel::ProgDispSV2Change(int n, int itemIndex) {
  if (!ValidChannel(n)) return;
  // Only stored here; the label changes when step 5 next composes the program status.
  p_.ProgDisplayMode[n] = itemIndex;
}

// Under any lock level but 0, neither the look nor the register changes.
void TStatusPanel::DEGCClick(int unitTag) {
  if (s_.LockLevel != 0) return;
  view_.SetUnitLook(unitTag != 0);
  s_.Board.Post(UnitRegister, unitTag);
}

// Texts are blanked in both directions, so no old reading remains when going offline or coming
// back. All eight channels are covered, whatever the current channel count.
void TStatusPanel::ShowOnlineControls(bool online) {
  for (int n = 1; n <= 8; ++n) {
    view_.SetPresentValue(n, std::string());
    view_.SetSetValue(n, std::string());
    view_.SetOutputGaugeVisible(n, 1, online);
    view_.SetOutputGaugeVisible(n, 2, online);
  }
  for (int n = 1; n <= 4; ++n) view_.SetLampPanelVisible(n, online);
  view_.SetOnlineCaptionsVisible(online);
}
