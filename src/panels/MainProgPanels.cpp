// The main window's channel-panel routines: thin seams from the window's senders and
// the link's routed replies to the panel logic.
#include <QObject>

#include "forms/ControlIndex.h"
#include "panels/PanelsPart.h"
#include "platform/ComboBox.h"
#include "platform/NumEdit.h"

std::shared_ptr<TPanelsPart> CreatePanelsPart(TMainProg& main) {
  return std::make_shared<TPanelsPart>(main);
}

namespace {

int ItemIndexOf(QObject* sender) {
  auto* combo = qobject_cast<TComboBox*>(sender);
  return combo ? combo->ItemIndex() : -1;
}

}  // namespace

void TMainProg::FillButtonPanels() {
  if (auto* part = PanelsPart()) part->View.FillButtonPanels();
}

void TMainProg::ShowMonitorStep() {
  if (auto* part = PanelsPart()) part->Panels.ShowMonitorStep();
}

void TMainProg::ShowParamStep() {
  if (auto* part = PanelsPart()) part->Panels.ShowParamStep();
}

void TMainProg::ShowOnlineControls(bool online) {
  if (auto* part = PanelsPart()) part->Panels.Status().ShowOnlineControls(online);
}

std::string TMainProg::SensorErrorText(TRegisterValue value) {
  auto* part = PanelsPart();
  return part ? part->Panels.Status().SensorErrorText(value) : std::string();
}

void TMainProg::ShowChannels5To8(bool show) {
  if (auto* part = PanelsPart()) part->Panels.LockLevels().ShowChannels5To8(show);
}

void TMainProg::ShowButtonGroup(int group, int channel, int selection) {
  if (auto* part = PanelsPart()) part->Panels.Buttons().ShowButtonGroup(group, channel, selection);
}

void TMainProg::AT1Click(QObject* Sender) {
  if (auto* part = PanelsPart()) part->Panels.Status().AT1Click(TagOf(Sender));
}

void TMainProg::RUN1Click(QObject* Sender) {
  if (auto* part = PanelsPart()) part->Panels.Buttons().RUN1Click(TagOf(Sender));
}

// The conversion error of a malformed number (EConvertError, "'' is not a valid integer
// value" for ".") ends the handler with nothing posted; the window's event boundary
// shows it in the application's error box.
void TMainProg::RangeHi1KeyPress(QObject* Sender, char& Key) {
  auto* part = PanelsPart();
  auto* edit = qobject_cast<TNumEdit*>(Sender);
  if (!part || !edit) return;
  part->Panels.Params().KeyPress(TagOf(Sender), edit->Text().toStdString(), Key);
}

void TMainProg::Input1Change(QObject* Sender) {
  if (auto* part = PanelsPart()) part->Panels.Params().ComboChange(TagOf(Sender), ItemIndexOf(Sender));
}

void TMainProg::ProgDispSV2Change(QObject* Sender) {
  if (auto* part = PanelsPart())
    part->Panels.Status().ProgDispSV2Change(TagOf(Sender), ItemIndexOf(Sender));
}

void TMainProg::DEGCClick(QObject* Sender) {
  if (auto* part = PanelsPart()) part->Panels.Status().DEGCClick(TagOf(Sender));
}
