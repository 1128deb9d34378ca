// The four button groups of a channel (run state, control method, main and sub output
// mode): panel name prefixes, registers, the colours of a lit button, and what the
// control method and the sub output mode show of the channel's other controls.
// Tags of button panels are group x 100 + channel x 10 + button.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Colors.h"

constexpr int ButtonGroupCount = 4;
constexpr int MaxButtons = 4;
constexpr int RunStateGroup = 1;
constexpr int ControlMethodGroup = 2;
constexpr int MainOutModeGroup = 3;
constexpr int SubOutModeGroup = 4;

// In the output-mode groups the register value 3 (selection 4) lights no button.
constexpr int NoButtonSelection = 4;
// Run state that the controller reports besides 0..3; it is lit as STOP.
constexpr int32_t RunStateShownAsStop = 5;

struct TButtonGroup {
  int ButtonCount = 0;                               // 4 or 3
  std::array<const char*, MaxButtons> Prefixes = {};  // + channel number; nullptr = none
  int32_t WriteBase = 0;                             // register of channel 1
  int ReadStep = 0;                                  // scan step that reports the group
  bool ReadsChannelCount = false;                    // read ChannelCount registers, else 8
};

// Index 1..4; entry 0 unused.
extern const std::array<TButtonGroup, ButtonGroupCount + 1> ButtonGroups;

// The level panel's copies of the run-state buttons.
extern const std::array<const char*, MaxButtons> LevelRunStatePrefixes;

// Face colour of the lit button, [group 1..4][selection 1..4].
extern const std::array<std::array<TColor, MaxButtons + 1>, ButtonGroupCount + 1> ButtonColors;

struct TButtonLook {
  bool Raised;
  TColor Face;
  TColor Font;
};
constexpr TColor UnselectedButtonFace = clMedGray;
constexpr TColor UnselectedButtonFont = clSilver;
constexpr TColor SelectedButtonFont = clWhite;
inline TButtonLook UnselectedLook() { return {false, UnselectedButtonFace, UnselectedButtonFont}; }
inline TButtonLook SelectedLook(int group, int selection) {
  return {true, ButtonColors[group][selection], SelectedButtonFont};
}

// The channel's parameter panels per control method, in this column order.
constexpr int MethodPanelCount = 5;
enum TMethodPanel { PidPanel, CycleTimePanel, OutputPanel, HystPanel, StartRampPanel };
extern const std::array<const char*, MethodPanelCount> MethodPanelPrefixes;
// [selection 1..4][panel]; the last column also means "program-controlled".
extern const std::array<std::array<bool, MethodPanelCount>, MaxButtons + 1> MethodPanelVisibility;
inline bool HasMethodRow(int selection) { return selection >= 1 && selection <= MaxButtons; }

// Output-2 gauge hidden per sub output mode selection 1..4.
extern const std::array<bool, MaxButtons + 1> Out2GaugeHidden;

struct TButtonTag {
  int Group;
  int Channel;
  int Button;
};
inline TButtonTag DecodeButtonTag(int tag) { return {tag / 100, (tag % 100) / 10, tag % 10}; }
inline int ButtonTag(int group, int channel, int button) {
  return group * 100 + channel * 10 + button;
}
