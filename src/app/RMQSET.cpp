/*
 * Carries the serial choices between the dialog's controls and one settings word. ShowWord and
 * ShowFactoryChoices fill the controls from a decoded word or the defaults; on OK, Choices reads
 * them back, and the encoded word goes first to the settings file and then to the request board in
 * the shared module. Setting the frame choice can change the data bits, so the order of the
 * setters matters.
 */
#include "app/RMQSET.h"

#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <stdexcept>

#include "app/Main.h"
#include "app/Module.h"
#include "link/SettingsFile.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

namespace {

constexpr int RtuIndex = 1;
constexpr int EightBitsIndex = 1;

}  // namespace

TRMQ1::TRMQ1(TModule& module, QWidget* parent) : QWidget(parent), module_(module) {
  setObjectName("RMQ1");
  BuildRMQ1Form(this, controls_, this);
  comBaudRate_ = controls_.Require<TRadioGroup>("ComBaudRate");
  comParity_ = controls_.Require<TRadioGroup>("ComParity");
  comBitLen_ = controls_.Require<TRadioGroup>("ComBitLen");
  comStopBit_ = controls_.Require<TRadioGroup>("ComStopBit");
  modBus_ = controls_.Require<TRadioGroup>("ModBus");
  comAddr_ = controls_.Require<TSpinEdit>("ComAddr");
  okBt1_ = controls_.Require<QPushButton>("OKBt1");
  module_.RMQ1 = this;
}

TRMQ1::~TRMQ1() {
  // Cleared only while it still points here, so destroying an older dialog leaves a newer one
  // registered.
  if (module_.RMQ1 == this) module_.RMQ1 = nullptr;
}

void TRMQ1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TRMQ1::FormShow() {
  if (const QWidget* main = module_.MainProg) {
    const QRect frame = main->frameGeometry();
    // move takes the top-left corner: with the main window centred at (500, 400), a 300 by 200
    // dialog goes to (350, 300).
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  okBt1_->setFocus();
}

void TRMQ1::ModBusClick(QObject*) {
  if (modBus_->ItemIndex() == RtuIndex) {
    comBitLen_->SetItemIndex(EightBitsIndex);
    comBitLen_->setEnabled(false);
  } else {
    // Only frees the group: the eight bits that RTU forced stay chosen until changed.
    comBitLen_->setEnabled(true);
  }
}

TCommSettings TRMQ1::Choices() const {
  TCommSettings s;
  s.Address = comAddr_->Value();
  s.BaudIndex = comBaudRate_->ItemIndex();
  s.ParityIndex = comParity_->ItemIndex();
  s.BitLenIndex = comBitLen_->ItemIndex();
  s.StopBitIndex = comStopBit_->ItemIndex();
  s.ModBusIndex = modBus_->ItemIndex();
  return s;
}

void TRMQ1::ShowWord(int32_t word) {
  const TCommSettings s = TCommSettingWord::Decode(word);
  comAddr_->SetValue(s.Address);
  // Set before the frame, so a word pairing RTU with seven bits ends on eight when the frame
  // changes to RTU.
  comBitLen_->SetItemIndex(s.BitLenIndex);
  comBaudRate_->SetItemIndex(s.BaudIndex);
  comParity_->SetItemIndex(s.ParityIndex);
  modBus_->SetItemIndex(s.ModBusIndex);  // a change runs the RTU rule
  comStopBit_->SetItemIndex(s.StopBitIndex);
}

void TRMQ1::ShowFactoryChoices() {
  const TCommSettings f = TCommSettingWord::Factory();
  comStopBit_->SetItemIndex(f.StopBitIndex);
  comBitLen_->SetItemIndex(f.BitLenIndex);
  comParity_->SetItemIndex(f.ParityIndex);
  comBaudRate_->SetItemIndex(f.BaudIndex);
  modBus_->SetItemIndex(f.ModBusIndex);  // from RTU this enables the data bits again
  comAddr_->SetValue(f.Address);
}

void TRMQ1::OKBt1Click(QObject*) {
  TCommSettings s = Choices();
  // Corrects s in place and so must precede Encode: the file, the board and the dialog then agree
  // on the stop bits.
  TCommSettingWord::ApplyStopBitRule(s);
  comStopBit_->SetItemIndex(s.StopBitIndex);  // the dialog keeps the corrected choice
  const int32_t word = TCommSettingWord::Encode(s);
  try {
    WriteSettingsFile(word);
  } catch (const std::exception& e) {
    module_.MessageBoxes->ShowError(this, QString::fromStdString(e.what()));
    return;
  }
  TRequestBoard& board = module_.State.Board;
  // The word and its own flag are filled in before WritePending announces them, so the request is
  // complete by then.
  board.CommSettingWord = word;
  board.CommSettingPending = true;
  hide();
  board.WritePending = true;  // sent on the scheduler's next turn
}
