// The main window's channel controls as the panel logic changes them. The window
// implements it over control pointers resolved once at creation, changing a control only
// when its text, colour or visibility really differs; tests may record the calls.
// Channels are 1..8.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "panels/ButtonGroupTables.h"
#include "panels/ParamTables.h"

enum class TStatusLamp { Out1, Out2, Alarm1, Alarm2 };

class IPanelView {
 public:
  virtual ~IPanelView() = default;

  // Status panel.
  virtual void SetPresentValue(int channel, const std::string& text) = 0;  // PV<n>
  virtual void SetSetValue(int channel, const std::string& text) = 0;      // SV<n>
  virtual void SetOutputGauge(int channel, int output, int32_t progress) = 0;  // CH<n>Out1/2
  virtual void SetOutputGaugeVisible(int channel, int output, bool visible) = 0;
  virtual void SetLamp(int channel, TStatusLamp lamp, bool lit) = 0;
  virtual void SetLampPanelVisible(int channel, bool visible) = 0;  // LEDPL<n>
  // Out1Lb, Out2Lb, LEDLb and StatusPL2.
  virtual void SetOnlineCaptionsVisible(bool visible) = 0;
  // DEGC blue and DEGF grey for degrees C, the reverse for F; font colours kept.
  virtual void SetUnitLook(bool celsius) = 0;
  // AT<n> and LevelAT<n>: green with white text while tuning, else grey with silver.
  virtual void SetAtLook(int channel, bool tuning) = 0;

  // Button groups, through the window's table of button panels.
  virtual void SetButtonLook(int group, int channel, int button, const TButtonLook& look) = 0;
  // The run-state row of a channel: the level panel's copies, or the operation panel's.
  virtual void UseLevelRunStateButtons(int channel, bool levelCopies) = 0;
  virtual void SetMethodPanelsVisible(int channel,
                                      const std::array<bool, MethodPanelCount>& visible) = 0;
  // ProgDispSV<n>, LevelProgDispSV<n> shown and InputSV<n>, LevelInputSV<n> hidden, or
  // the reverse.
  virtual void SetProgDisplayShown(int channel, bool shown) = 0;
  virtual void ShowAlarm1Fields(int channel) = 0;  // ALM1Mode<n>, ALM1Hi<n>, ALM1Lo<n>

  // Lock levels and channel panel sets.
  virtual void SetLevelCaption(const char* caption) = 0;  // LevelBt
  virtual void SetFullGroupsVisible(bool visible) = 0;  // ALMBox, CtrlBox, InputBox, OPBox
  virtual void SetLevelBoxVisible(bool visible) = 0;
  virtual void SetLevelChannelButtonsVisible(int channel, bool visible) = 0;  // LevelProgPL, LevelAT
  virtual void SetLevelRunLabelVisible(bool visible) = 0;  // LevelRUNLb
  virtual void SetCommSetupVisible(bool visible) = 0;      // CommSetupBt
  // Channels 5..8 in every panel, or the second-alarm row of channels 1..4.
  virtual void ShowChannels5To8(bool show) = 0;

  // Parameter edits and combos.
  virtual void SetParamText(int group, int channel, const std::string& text) = 0;  // every edit of the group
  virtual void SetSecondAlarmText(int group, int channel, const std::string& text) = 0;  // ALM2Hi/Lo<n>
  virtual void SetComboIndex(int comboGroup, int channel, int32_t index) = 0;
  virtual void SetSecondAlarmMode(int channel, int32_t index) = 0;  // ALM2Mode<n>
  // The start pattern or step of the ramp/soak editor's channel (channelIndex 0..7).
  virtual void ShowProgStart(int channelIndex, TParamStepFill::TProgStart which, int32_t value) = 0;
};
