// IPanelView over the main window's controls. Every control is looked up by name once,
// when the window is created; reply handling then goes through these pointers and
// changes a control only when its text, colour or visibility differs. An edit the
// operator is typing in keeps the typed text (TNumEdit::Entering).
#pragma once

#include <QString>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "forms/ControlIndex.h"
#include "panels/PanelView.h"

class QAbstractButton;
class QLabel;
class QWidget;
class TClickPanel;
class TComboBox;
class TGauge;
class TNumEdit;

class TMainPanelView : public IPanelView {
 public:
  // Throws std::logic_error naming a control the layout lacks.
  explicit TMainPanelView(const TControlIndex& controls);

  // The table of button panels by name; the run-state row starts on the operation panel.
  void FillButtonPanels();
  // ButtonPanels[group][channel][button]; nullptr where a group has no such button.
  TClickPanel* ButtonPanel(int group, int channel, int button) const {
    return buttonPanels_[group][channel][button];
  }

  // The start pattern and step of the ramp/soak editor's channel, for the editor.
  std::function<void(int channelIndex, TParamStepFill::TProgStart which, int32_t value)>
      OnProgStart;

  void SetPresentValue(int channel, const std::string& text) override;
  void SetSetValue(int channel, const std::string& text) override;
  void SetOutputGauge(int channel, int output, int32_t progress) override;
  void SetOutputGaugeVisible(int channel, int output, bool visible) override;
  void SetLamp(int channel, TStatusLamp lamp, bool lit) override;
  void SetLampPanelVisible(int channel, bool visible) override;
  void SetOnlineCaptionsVisible(bool visible) override;
  void SetUnitLook(bool celsius) override;
  void SetAtLook(int channel, bool tuning) override;

  void SetButtonLook(int group, int channel, int button, const TButtonLook& look) override;
  void UseLevelRunStateButtons(int channel, bool levelCopies) override;
  void SetMethodPanelsVisible(int channel,
                              const std::array<bool, MethodPanelCount>& visible) override;
  void SetProgDisplayShown(int channel, bool shown) override;
  void ShowAlarm1Fields(int channel) override;

  void SetLevelCaption(const char* caption) override;
  void SetFullGroupsVisible(bool visible) override;
  void SetLevelBoxVisible(bool visible) override;
  void SetLevelChannelButtonsVisible(int channel, bool visible) override;
  void SetLevelRunLabelVisible(bool visible) override;
  void SetCommSetupVisible(bool visible) override;
  void ShowChannels5To8(bool show) override;

  void SetParamText(int group, int channel, const std::string& text) override;
  void SetSecondAlarmText(int group, int channel, const std::string& text) override;
  void SetComboIndex(int comboGroup, int channel, int32_t index) override;
  void SetSecondAlarmMode(int channel, int32_t index) override;
  void ShowProgStart(int channelIndex, TParamStepFill::TProgStart which, int32_t value) override;

 private:
  template <class T>
  T* Require(const QString& name) const;
  template <class T>
  T* Require(const char* prefix, int channel) const;

  template <class T>
  using PerChannel = std::array<T*, 9>;  // channels 1..8

  const TControlIndex& controls_;

  PerChannel<QLabel> pv_{}, sv_{};
  std::array<PerChannel<TGauge>, 3> gauges_{};  // output 1, 2
  std::array<PerChannel<QLabel>, 4> lamps_{};   // by TStatusLamp; alarm 2 on 1..4 only

  // What the present and set values, gauges and lamps show, kept here: only this view
  // changes them, and comparing with the controls themselves costs a walk through
  // memory that is cold by the next reply.
  std::array<std::string, 9> pvShown_{}, svShown_{};
  std::array<std::array<int32_t, 9>, 3> gaugeProgress_ = [] {
    std::array<std::array<int32_t, 9>, 3> never{};
    for (auto& output : never) output.fill(INT32_MIN);  // no value was set yet
    return never;
  }();
  std::array<std::array<int8_t, 9>, 4> lampLit_{};
  PerChannel<QWidget> ledPanel_{};
  PerChannel<TClickPanel> at_{}, levelAt_{};
  PerChannel<QWidget> levelProgPanel_{};
  std::array<PerChannel<QWidget>, MethodPanelCount> methodPanels_{};
  PerChannel<QWidget> progDisp_{}, levelProgDisp_{}, inputSV_{}, levelInputSV_{};
  PerChannel<QWidget> alm1Mode_{}, alm1Hi_{}, alm1Lo_{};
  std::array<std::array<PerChannel<TNumEdit>, 2>, ParamGroupCount + 1> paramEdits_{};
  std::array<PerChannel<TNumEdit>, ParamGroupCount + 1> secondAlarmEdits_{};
  std::array<PerChannel<TComboBox>, ComboGroupCount + 1> combos_{};
  PerChannel<TComboBox> secondAlarmModes_{};

  // ButtonPanels[group 1..4][channel 1..8][button 1..4], and the two run-state rows.
  std::array<std::array<std::array<TClickPanel*, MaxButtons + 1>, 9>, ButtonGroupCount + 1>
      buttonPanels_{};
  std::array<std::array<TClickPanel*, MaxButtons + 1>, 9> mainRunButtons_{}, levelRunButtons_{};

  TClickPanel* degC_ = nullptr;
  TClickPanel* degF_ = nullptr;
  std::array<QWidget*, 4> onlineCaptions_{};  // Out1Lb, Out2Lb, LEDLb, StatusPL2
  QAbstractButton* levelBt_ = nullptr;
  std::array<QWidget*, 4> fullGroups_{};      // ALMBox, CtrlBox, InputBox, OPBox
  QWidget* levelBox_ = nullptr;
  QWidget* levelRunLabel_ = nullptr;
  QWidget* commSetupBt_ = nullptr;
  std::array<QWidget*, 6> channels5To8_{};    // StatusPL2 .. ALM1PL2
  QWidget* secondAlarmRow_ = nullptr;         // ALM2PL
};
