/*
 * Carries out the panel logic's display requests on the Qt widgets of the main window. The
 * constructor looks the controls up once by name and channel and keeps the pointers, so the
 * setters only index arrays after checking the channel. Most setters change a widget only when the
 * new state differs, either from the widget itself or from a remembered last value. Run-state
 * buttons exist twice per channel, and one table of pointers decides which set is drawn.
 */
#include "panels/MainPanelView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLatin1String>
#include <stdexcept>

#include "platform/ClickPanel.h"
#include "platform/ComboBox.h"
#include "platform/Gauge.h"
#include "platform/NumEdit.h"

namespace {

// Borrows the bytes without copying, so the result must not outlive the string; it serves a
// comparison within one expression.
QLatin1String Latin1(const std::string& s) { return QLatin1String(s.data(), qsizetype(s.size())); }

void SetShown(QWidget* w, bool visible) {
  // isHidden reads the widget's own flag. isVisible would also be false under a hidden parent, and
  // a widget already set to show would be set again on each call.
  if (w && w->isHidden() == visible) w->setVisible(visible);
}

// For controls that only this view changes: what it showed last stands for the control,
// so that a reply that changes nothing reads no control back.
void SetLabelText(QLabel* label, std::string& shown, const std::string& text) {
  // The remembered text must match the label from the start, which is why the constructor reads it
  // from the label. Changing the label elsewhere would make this test skip a needed update.
  if (shown == text) return;
  label->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
  shown = text;
}

// Chosen over the other SetShown by its remembered flag, 1 for shown and 0 for hidden; it does not
// test for null, so SetLamp does that first.
void SetShown(QWidget* w, int8_t& shown, bool visible) {
  if (shown == int8_t(visible)) return;
  w->setVisible(visible);
  shown = int8_t(visible);
}

// The operator can change an edit too: compared with what it shows now, and left alone
// while the operator types an entry over it.
void SetEditText(TNumEdit* edit, const std::string& text) {
  // Null is allowed, since a parameter group may lack a second prefix or a second-alarm edit.
  // Setting equal text is skipped.
  if (edit && !edit->Entering() && edit->text() != Latin1(text))
    edit->SetText(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

bool ValidChannel(int channel) { return channel >= 1 && channel <= 8; }

// A combo's item index from a register value; beyond the items selects none.
int ComboIndexOf(int32_t v) { return v >= 0 && v < 0x10000 ? int(v) : -1; }

// A combo the operator is typing into is left alone, as an edit is.
void SetComboItem(TComboBox* box, int32_t value) {
  // Values outside 0..65535 become -1, which selects no item.
  if (!box->Entering()) box->SetItemIndex(ComboIndexOf(value));
}

}  // namespace

// Throws when the name is absent or the control is of another type, so a mismatch between window
// and tables shows up while the view is built and later setters can use the pointers directly.
template <class T>
T* TMainPanelView::Require(const QString& name) const {
  T* control = controls_.Get<T>(name);
  if (!control)
    throw std::logic_error("the main window has no control " + name.toStdString() +
                           " of the kind the channel panels need");
  return control;
}

template <class T>
T* TMainPanelView::Require(const char* prefix, int channel) const {
  // Channel numbers are appended as plain decimals: prefix "PV" with channel 3 looks for "PV3".
  return Require<T>(QString::fromLatin1(prefix) + QString::number(channel));
}

TMainPanelView::TMainPanelView(const TControlIndex& controls) : controls_(controls) {
  for (int n = 1; n <= 8; ++n) {
    pv_[n] = Require<QLabel>("PV", n);
    sv_[n] = Require<QLabel>("SV", n);
    // Seeds the remembered text with what the label shows now, so that the first SetPresentValue
    // is compared with the real state.
    pvShown_[n] = pv_[n]->text().toLatin1().toStdString();
    svShown_[n] = sv_[n]->text().toLatin1().toStdString();
    gauges_[1][n] = Require<TGauge>(QString("CH%1OUT1").arg(n));
    gauges_[2][n] = Require<TGauge>(QString("CH%1OUT2").arg(n));
    lamps_[int(TStatusLamp::Out1)][n] = Require<QLabel>("OUT1LED", n);
    lamps_[int(TStatusLamp::Out2)][n] = Require<QLabel>("OUT2LED", n);
    lamps_[int(TStatusLamp::Alarm1)][n] = Require<QLabel>("ALMLED", n);
    // Second-alarm lamps are looked up for channels 1 to 4 only; the test for null below and the
    // one in SetLamp cover channels 5 to 8.
    if (n <= 4) lamps_[int(TStatusLamp::Alarm2)][n] = Require<QLabel>("ALM2LED", n);
    for (size_t lamp = 0; lamp < lamps_.size(); ++lamp)
      if (lamps_[lamp][n]) lampLit_[lamp][n] = int8_t(!lamps_[lamp][n]->isHidden());
    ledPanel_[n] = Require<QWidget>("LEDPL", n);
    at_[n] = Require<TClickPanel>("AT", n);
    levelAt_[n] = Require<TClickPanel>("LevelAT", n);
    levelProgPanel_[n] = Require<QWidget>("LevelProgPL", n);
    for (int i = 0; i < MethodPanelCount; ++i)
      methodPanels_[i][n] = Require<QWidget>(MethodPanelPrefixes[i], n);
    progDisp_[n] = Require<QWidget>("ProgDispSV", n);
    levelProgDisp_[n] = Require<QWidget>("LevelProgDispSV", n);
    inputSV_[n] = Require<QWidget>("InputSV", n);
    levelInputSV_[n] = Require<QWidget>("LevelInputSV", n);
    alm1Mode_[n] = Require<QWidget>("ALM1Mode", n);
    alm1Hi_[n] = Require<QWidget>("ALM1Hi", n);
    alm1Lo_[n] = Require<QWidget>("ALM1Lo", n);
    for (int g = 1; g <= ParamGroupCount; ++g) {
      const TParamGroup& group = ParamGroups[g];
      // A group has up to two edits per channel that show the same value; a null prefix means that
      // edit does not exist.
      for (int k = 0; k < 2; ++k)
        if (group.Prefixes[k]) paramEdits_[g][k][n] = Require<TNumEdit>(group.Prefixes[k], n);
      if (group.SecondAlarmPrefix && n <= 4)
        secondAlarmEdits_[g][n] = Require<TNumEdit>(group.SecondAlarmPrefix, n);
    }
    for (int g = 1; g <= ComboGroupCount; ++g) {
      combos_[g][n] = Require<TComboBox>(ComboGroups[g].Prefix, n);
      if (ComboGroups[g].SecondAlarmPrefix && n <= 4)
        secondAlarmModes_[n] = Require<TComboBox>(ComboGroups[g].SecondAlarmPrefix, n);
    }
    for (int b = 1; b <= MaxButtons; ++b) {
      // Prefix lists count from 0 and buttons from 1, hence b - 1. Both sets are kept, so that
      // UseLevelRunStateButtons can switch without another lookup.
      mainRunButtons_[n][b] = Require<TClickPanel>(ButtonGroups[RunStateGroup].Prefixes[b - 1], n);
      levelRunButtons_[n][b] = Require<TClickPanel>(LevelRunStatePrefixes[b - 1], n);
    }
  }
  degC_ = Require<TClickPanel>("DEGC");
  degF_ = Require<TClickPanel>("DEGF");
  // StatusPL2 is also listed in channels5To8_ below, so SetOnlineCaptionsVisible and
  // ShowChannels5To8 act on the same panel and the later call wins.
  onlineCaptions_ = {Require<QWidget>("Out1Lb"), Require<QWidget>("Out2Lb"),
                     Require<QWidget>("LEDLb"), Require<QWidget>("StatusPL2")};
  levelBt_ = Require<QAbstractButton>("LevelBt");
  fullGroups_ = {Require<QWidget>("ALMBox"), Require<QWidget>("CtrlBox"),
                 Require<QWidget>("InputBox"), Require<QWidget>("OPBox")};
  levelBox_ = Require<QWidget>("LevelBox");
  levelRunLabel_ = Require<QWidget>("LevelRUNLb");
  commSetupBt_ = Require<QWidget>("CommSetupBt");
  channels5To8_ = {Require<QWidget>("StatusPL2"), Require<QWidget>("OPBox2"),
                   Require<QWidget>("LevelBox2"), Require<QWidget>("InputPL2"),
                   Require<QWidget>("CTRLPL2"),   Require<QWidget>("ALM1PL2")};
  secondAlarmRow_ = Require<QWidget>("ALM2PL");
  FillButtonPanels();
}

void TMainPanelView::FillButtonPanels() {
  for (int g = 1; g <= ButtonGroupCount; ++g)
    for (int n = 1; n <= 8; ++n)
      for (int b = 1; b <= MaxButtons; ++b) {
        const char* prefix = ButtonGroups[g].Prefixes[b - 1];
        // Groups with three buttons have no fourth prefix; their null entry makes SetButtonLook
        // return early. Group 1 starts out on the main buttons.
        buttonPanels_[g][n][b] = prefix ? Require<TClickPanel>(prefix, n) : nullptr;
      }
}

void TMainPanelView::SetPresentValue(int channel, const std::string& text) {
  if (ValidChannel(channel)) SetLabelText(pv_[channel], pvShown_[channel], text);
}

void TMainPanelView::SetSetValue(int channel, const std::string& text) {
  if (ValidChannel(channel)) SetLabelText(sv_[channel], svShown_[channel], text);
}

void TMainPanelView::SetOutputGauge(int channel, int output, int32_t progress) {
  if (!ValidChannel(channel) || (output != 1 && output != 2)) return;
  // A reference into the table, so the assignment at the end updates the remembered progress. A
  // repeated value returns before the gauge is touched.
  int32_t& shown = gaugeProgress_[output][channel];
  if (shown == progress) return;
  gauges_[output][channel]->SetProgress(progress);
  shown = progress;
}

void TMainPanelView::SetOutputGaugeVisible(int channel, int output, bool visible) {
  if (ValidChannel(channel) && (output == 1 || output == 2))
    SetShown(gauges_[output][channel], visible);
}

void TMainPanelView::SetLamp(int channel, TStatusLamp lamp, bool lit) {
  // The null test drops requests for the second-alarm lamp of channels 5 to 8.
  if (ValidChannel(channel) && lamps_[int(lamp)][channel])
    SetShown(lamps_[int(lamp)][channel], lampLit_[int(lamp)][channel], lit);
}

void TMainPanelView::SetLampPanelVisible(int channel, bool visible) {
  if (ValidChannel(channel)) SetShown(ledPanel_[channel], visible);
}

void TMainPanelView::SetOnlineCaptionsVisible(bool visible) {
  for (QWidget* w : onlineCaptions_) SetShown(w, visible);
}

void TMainPanelView::SetUnitLook(bool celsius) {
  degC_->SetColor(celsius ? clBlue : clGray);
  degF_->SetColor(celsius ? clGray : clBlue);
}

void TMainPanelView::SetAtLook(int channel, bool tuning) {
  if (!ValidChannel(channel)) return;
  // The level panel has its own copy of this button, and both are coloured whether or not they are
  // visible.
  for (TClickPanel* p : {at_[channel], levelAt_[channel]}) {
    p->SetColor(tuning ? clGreen : clGray);
    p->SetFontColor(tuning ? clWhite : clSilver);
  }
}

void TMainPanelView::SetButtonLook(int group, int channel, int button, const TButtonLook& look) {
  if (group < 1 || group > ButtonGroupCount || !ValidChannel(channel) || button < 1 ||
      button > MaxButtons)
    return;
  // For the run-state group this is whichever set UseLevelRunStateButtons chose last; the other
  // set keeps its old look.
  TClickPanel* p = buttonPanels_[group][channel][button];
  if (!p) return;
  p->SetBevelOuter(look.Raised ? TBevelCut::bvRaised : TBevelCut::bvLowered);
  p->SetColor(look.Face);
  p->SetFontColor(look.Font);
}

void TMainPanelView::UseLevelRunStateButtons(int channel, bool levelCopies) {
  // Copies a channel's whole row of pointers, not the look of the buttons. The newly chosen set
  // shows the current state only after the next SetButtonLook calls.
  if (ValidChannel(channel))
    buttonPanels_[RunStateGroup][channel] =
        levelCopies ? levelRunButtons_[channel] : mainRunButtons_[channel];
}

void TMainPanelView::SetMethodPanelsVisible(int channel,
                                            const std::array<bool, MethodPanelCount>& visible) {
  if (!ValidChannel(channel)) return;
  // The index i is both the TMethodPanel column and the position of the prefix in
  // MethodPanelPrefixes, so the two orders have to agree.
  for (int i = 0; i < MethodPanelCount; ++i) SetShown(methodPanels_[i][channel], visible[i]);
}

void TMainPanelView::SetProgDisplayShown(int channel, bool shown) {
  if (!ValidChannel(channel)) return;
  // Display and input controls of the set value swap places: while the program's display is shown,
  // both inputs are hidden, on the main and the level panel alike.
  SetShown(progDisp_[channel], shown);
  SetShown(levelProgDisp_[channel], shown);
  SetShown(levelInputSV_[channel], !shown);
  SetShown(inputSV_[channel], !shown);
}

// Only ever shows these fields; ShowButtonGroup calls it for each sub output mode selection.
void TMainPanelView::ShowAlarm1Fields(int channel) {
  if (!ValidChannel(channel)) return;
  SetShown(alm1Mode_[channel], true);
  SetShown(alm1Hi_[channel], true);
  SetShown(alm1Lo_[channel], true);
}

void TMainPanelView::SetLevelCaption(const char* caption) {
  if (levelBt_->text() != QLatin1String(caption)) levelBt_->setText(QString::fromLatin1(caption));
}

void TMainPanelView::SetFullGroupsVisible(bool visible) {
  for (QWidget* w : fullGroups_) SetShown(w, visible);
}

void TMainPanelView::SetLevelBoxVisible(bool visible) { SetShown(levelBox_, visible); }

void TMainPanelView::SetLevelChannelButtonsVisible(int channel, bool visible) {
  if (!ValidChannel(channel)) return;
  SetShown(levelProgPanel_[channel], visible);
  SetShown(levelAt_[channel], visible);
}

void TMainPanelView::SetLevelRunLabelVisible(bool visible) { SetShown(levelRunLabel_, visible); }

void TMainPanelView::SetCommSetupVisible(bool visible) { SetShown(commSetupBt_, visible); }

void TMainPanelView::ShowChannels5To8(bool show) {
  for (QWidget* w : channels5To8_) SetShown(w, show);
  // The second-alarm row takes the opposite state: it appears when channels 5 to 8 go away, as on
  // the four-channel model.
  SetShown(secondAlarmRow_, !show);
}

void TMainPanelView::SetParamText(int group, int channel, const std::string& text) {
  if (!IsParamGroup(group) || !ValidChannel(channel)) return;
  // Writes the same text to both edits of the group; SetEditText skips a missing one and one being
  // typed into.
  for (auto& edits : paramEdits_[group]) SetEditText(edits[channel], text);
}

void TMainPanelView::SetSecondAlarmText(int group, int channel, const std::string& text) {
  // The limit is 4, not 8, because the constructor looks up second-alarm edits for those channels
  // only.
  if (!IsParamGroup(group) || channel < 1 || channel > 4) return;
  SetEditText(secondAlarmEdits_[group][channel], text);
}

void TMainPanelView::SetComboIndex(int comboGroup, int channel, int32_t index) {
  if (IsComboGroup(comboGroup) && ValidChannel(channel))
    SetComboItem(combos_[comboGroup][channel], index);
}

void TMainPanelView::SetSecondAlarmMode(int channel, int32_t index) {
  // One combo per channel, with no group argument: the constructor stores it from the combo group
  // that has a second-alarm prefix.
  if (channel >= 1 && channel <= 4) SetComboItem(secondAlarmModes_[channel], index);
}

void TMainPanelView::ShowProgStart(int channelIndex, TParamStepFill::TProgStart which,
                                   int32_t value) {
  // Passed on unchanged to the callback; without one the value is dropped. The channel is not
  // checked here, so the receiver gets it as the caller gave it.
  if (OnProgStart) OnProgStart(channelIndex, which, value);
}
