/*
 * Turns register values and clicks into lit buttons. Replies and clicks both end in
 * ShowButtonGroup, which draws the selection and records it in ButtonState; a click then also
 * posts a write to the request board. Registers count from 0 and selections from 1, so a value
 * gains one on the way in and loses one on the way out.
 */
#include "panels/ButtonGroups.h"

namespace {

bool ValidGroup(int group) { return group >= 1 && group <= ButtonGroupCount; }
bool ValidChannel(int channel) { return channel >= 1 && channel <= 8; }

}  // namespace

void TButtonGroups::ShowButtonGroup(int group, int channel, int32_t selection) {
  if (!ValidGroup(group) || !ValidChannel(channel)) return;
  const int count = ButtonGroups[group].ButtonCount;
  for (int i = 1; i <= count; ++i)
    if (i != selection) view_.SetButtonLook(group, channel, i, UnselectedLook());

  // A control method or sub output mode without a table row (a value above 3) leaves
  // the panels, the set-value controls, the gauge and ProgControlled as they are.
  if (group == ControlMethodGroup && HasMethodRow(selection)) {
    const auto& row = MethodPanelVisibility[selection];
    const bool programmed = row[StartRampPanel];
    view_.SetMethodPanelsVisible(channel, row);
    view_.SetProgDisplayShown(channel, programmed);
    p_.ProgControlled[channel] = programmed;
  }
  if (group == SubOutModeGroup) {
    view_.ShowAlarm1Fields(channel);
    if (!s_.FourChannelModel && HasMethodRow(selection))
      view_.SetOutputGaugeVisible(channel, 2, !Out2GaugeHidden[selection]);
  }

  if (selection >= 1 && selection <= count)
    view_.SetButtonLook(group, channel, selection, SelectedLook(group, selection));
  // Stored even when no button is lit, so the next click on an output-mode button compares with 4
  // and selects normally.
  p_.ButtonState[group][channel] = selection;
}

void TButtonGroups::RUN1Click(int tag) {
  const TButtonTag t = DecodeButtonTag(tag);
  if (!ValidGroup(t.Group) || !ValidChannel(t.Channel)) return;
  if (t.Button < 1 || t.Button > ButtonGroups[t.Group].ButtonCount) return;
  int button = t.Button;
  // A click on the lit output-mode button switches the mode to none.
  if ((t.Group == MainOutModeGroup || t.Group == SubOutModeGroup) &&
      button == p_.ButtonState[t.Group][t.Channel])
    button = NoButtonSelection;
  // Runs after the comparison above, because it overwrites ButtonState. Tag 312 is group 3,
  // channel 1, button 2: the first click posts 1 to 0x10A8, a second one posts 3.
  ShowButtonGroup(t.Group, t.Channel, button);
  s_.Board.Post(ButtonGroups[t.Group].WriteBase + t.Channel - 1, button - 1);
}

void TButtonGroups::ShowStep(int step) {
  const int group = step - 11;
  if (!ValidGroup(group)) return;
  const int channels = ButtonGroups[group].ReadsChannelCount ? s_.ChannelCount : 8;
  for (int n = 1; n <= channels; ++n) {
    int32_t v = s_.Link.RxValues[n - 1];
    if (group == RunStateGroup) {
      // RunState keeps the raw 5; only the button shown is mapped to selection 1.
      p_.RunState[n] = v;
      if (v == RunStateShownAsStop) v = 0;
    }
    ShowButtonGroup(group, n, v + 1);
  }
}
