/*
 * Carries parameter values both ways between the controls and the controller's registers. An
 * operator's entry is split by its Tag into group and channel, checked, and posted to the shared
 * board. A reply goes the other way: the step selects a fill record, which says how the received
 * registers reach the view.
 */
#include "panels/ParamEdits.h"

#include "link/RegisterValue.h"
#include "platform/KeyChars.h"

namespace {

bool ValidChannel(int channel) { return channel >= 1 && channel <= 8; }

}  // namespace

void TParamEdits::KeyPress(int tag, const std::string& text, char key) {
  if (key != EnterKey) return;
  const int group = tag / 10;
  const int channel = tag % 10;
  if (!IsParamGroup(group) || !ValidChannel(channel)) return;
  // The group's decimals scale the text here and format replies in ShowStep, so both directions
  // agree.
  const int32_t v = ParseValue(text, ParamDecimals(group));
  if (v == InvalidValue) return;
  s_.Board.Post(ParamWriteBase(group) + channel - 1, v);
}

void TParamEdits::ComboChange(int tag, int itemIndex) {
  const int group = tag / 10;
  const int channel = tag % 10;
  if (!IsComboGroup(group) || !ValidChannel(channel)) return;
  // Only an item of the list is a register value; free text posts nothing.
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ComboGroups[group].Items.size())) return;
  // For combo group 2, channel 3 (Tag 23), this posts to 0x10C0 + 2 = 0x10C2.
  s_.Board.Post(ComboGroups[group].WriteBase + channel - 1, itemIndex);
}

void TParamEdits::ShowStep(int step) {
  const TParamStepFill* fill = ParamStepFill(step);
  if (!fill) return;
  const auto& rx = s_.Link.RxValues;
  // In the four-channel model registers 5..8 of the alarm steps are channels 1..4's
  // second alarm.
  const bool secondAlarm = fill->HasSecondAlarm && s_.FourChannelModel;
  const int decimals = fill->Kind == TParamStepFill::ValueText ? ParamDecimals(fill->Group) : 0;
  for (int n = 1; n <= s_.ChannelCount && n <= 8; ++n) {
    const int32_t v = rx[n - 1];
    switch (fill->Kind) {
      case TParamStepFill::ComboIndex:
        view_.SetComboIndex(fill->Group, n, v);
        // Channel 1 takes its second alarm from rx[4], the fifth register, and channel 4 from
        // rx[7].
        if (secondAlarm) view_.SetSecondAlarmMode(n, rx[n + 3]);
        break;
      case TParamStepFill::ValueText:
        view_.SetParamText(fill->Group, n, FormatValue(v, decimals));
        if (secondAlarm) view_.SetSecondAlarmText(fill->Group, n, FormatValue(rx[n + 3], decimals));
        break;
      case TParamStepFill::AtState:
        p_.AtStateRead[n] = v;
        view_.SetAtLook(n, v != 0);
        break;
    }
    // ProgChannel counts from 0 while n counts from 1.
    if (fill->ProgStart != TParamStepFill::NoProgStart && n == s_.ProgChannel + 1)
      view_.ShowProgStart(s_.ProgChannel, fill->ProgStart, v);
  }
  // Cleared only by the fill of step 41, the last one, so the request stands while the earlier
  // steps are filled.
  if (fill->ClearsFullScan) s_.Flags.FullScan = false;
}
