/*
 * Runs the calibration dialog as a thin layer over the tune-entry logic. The constructor builds
 * the form and indexes its edits by Tag; from then on Enter in an edit or a click on a command
 * button posts a write on the shared request board, and ShowTuneValue carries scan replies the
 * other way into the edits. Showing and closing the window set flags in the module's shared state.
 */
#include "service/KVXSET.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "app/Module.h"
#include "link/RegisterValue.h"
#include "platform/KeyChars.h"
#include "platform/NumEdit.h"
#include "service/TuneEntries.h"

TTUNE::TTUNE(TModule& module, QWidget* parent) : QWidget(parent, Qt::Window), module_(module) {
  setObjectName("TUNE");
  BuildTUNEForm(this, controls_, this);
  for (QWidget* w : controls_.All()) {
    auto* edit = qobject_cast<TNumEdit*>(w);
    const int tag = edit ? TagOf(edit) : 0;
    // The first edit found with a Tag keeps the slot; a control that is no edit counts as Tag 0
    // and falls below the range.
    if (tag >= TuneFirstEditTag && tag <= TuneLastEditTag && !edits_[size_t(tag)])
      edits_[size_t(tag)] = edit;
  }
  move(0, 0);
  module_.TUNE = this;
}

TTUNE::~TTUNE() {
  // Leaves the pointer alone if another instance has registered since.
  if (module_.TUNE == this) module_.TUNE = nullptr;
}

void TTUNE::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TTUNE::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TTUNE::FormShow() { module_.State.TuneShown = true; }

void TTUNE::FormClose() { module_.Service.TuneCommandActive = false; }

TNumEdit* TTUNE::Edit(int tag) const {
  return tag >= TuneFirstEditTag && tag <= TuneLastEditTag ? edits_[size_t(tag)] : nullptr;
}

void TTUNE::ValueTuneKeyPress(QObject* Sender, char& Key) {
  if (Key != EnterKey) return;
  auto* edit = qobject_cast<TNumEdit*>(Sender);
  if (!edit) return;
  const int tag = TagOf(edit);
  if (tag < TuneFirstEditTag || tag > TuneLastEditTag) return;
  TSharedState& s = module_.State;
  // One code unit a character, so that the hex entry counts what the operator sees.
  const std::string text = edit->text().toLatin1().toStdString();
  const int32_t value = ParseTuneEntry(tag, text, s.ParseUnsigned);
  if (value == InvalidValue) return;
  PostTunePair(s.Board, TuneRegister(tag), value);
}

void TTUNE::PowerRstBtClick(QObject* Sender) {
  PostTuneCommand(module_.State, module_.Service, TagOf(Sender));
}

void TTUNE::ShowEscapedError(const std::string& message) {
  module_.MessageBoxes->ShowError(this, QString::fromStdString(message));
}

void TTUNE::ShowTuneValue() {
  TSharedState& s = module_.State;
  const TRegisterValue v = s.Link.RxValues[0];
  // The status reply has no edit, so it is handled before the display lookup.
  if (s.iScanStep == TuneStatusStep) {
    TuneStatusRead(v, module_.Service, s.Flags);
    return;
  }
  if (auto shown = TuneDisplay(s.iScanStep, v))
    if (TNumEdit* edit = Edit(shown->Tag); edit && !edit->Entering())
      edit->SetText(QString::fromStdString(shown->Text));
}
