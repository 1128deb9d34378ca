/*
 * Runs the lock-code dialog. The constructor builds the form and keeps pointers to its controls,
 * and each fresh show resets the entry rows. ShowSecretState turns the scan step and its reply
 * into changes of the labels, rows and code boxes, while the key handlers parse an entry on Enter
 * and post it as a pair of register writes. The handlers change nothing on screen themselves; the
 * controller's answer arrives later through ShowSecretState.
 */
#include "service/SECSET.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "app/Module.h"
#include "link/RegisterValue.h"
#include "platform/KeyChars.h"
#include "platform/NumEdit.h"
#include "service/LockCodes.h"

namespace {

constexpr int ChangeStateStep = SecretScanBase + 1;  // 0x4641
constexpr int CodesStep = SecretScanBase + 4;        // 0x4645..0x464C

}  // namespace

TSECRET::TSECRET(TModule& module, QWidget* parent)
    : QWidget(parent, Qt::Window), module_(module) {
  setObjectName("SECRET");
  BuildSECRETForm(this, controls_, this);
  // The boxes are named from 1 and stored from 0: Secret_Code1 is codes_[0].
  for (int n = 1; n <= SecretCodeCount; ++n)
    codes_[n - 1] = controls_.Require<TNumEdit>("Secret_Code" + QString::number(n));
  changeSecret_ = controls_.Require<TNumEdit>("ChangeSecret");
  checkSecret_ = controls_.Require<TNumEdit>("CheckSecret");
  changeSecretLb_ = controls_.Require<QLabel>("ChangeSecretLb");
  checkSecretLb_ = controls_.Require<QLabel>("CheckSecretLb");
  closeBt_ = controls_.Require<QPushButton>("CloseBt");
  module_.SECRET = this;
}

TSECRET::~TSECRET() {
  // Cleared only while it still points here, so another registered dialog stays reachable.
  if (module_.SECRET == this) module_.SECRET = nullptr;
}

void TSECRET::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window that is only uncovered or restored is not shown anew.
  if (!event->spontaneous()) FormShow();
}

void TSECRET::ShowConfirmationRow(bool show) {
  checkSecretLb_->setVisible(show);
  checkSecret_->setVisible(show);
}

void TSECRET::FormShow() {
  // Hidden until the controller asks for the confirmation.
  ShowConfirmationRow(false);
  changeSecretLb_->setText("Change Secret");
  changeSecret_->clear();
  checkSecret_->clear();
  changeSecret_->setFocus();
}

void TSECRET::ShowSecretState() {
  const TSharedState& s = module_.State;
  if (s.iScanStep == ChangeStateStep) {
    switch (ChangeCodeStateOf(s.Link.RxValues[0])) {
      case TChangeCodeState::AskConfirm:
        changeSecretLb_->setText("Change Secret");
        // Emptied before the row appears, so an earlier confirmation does not show again.
        checkSecret_->clear();
        ShowConfirmationRow(true);
        break;
      case TChangeCodeState::Taken:
        changeSecretLb_->setText("Change Secret");
        // Only the row goes; the typed code stays in the entry, unlike in EnterAgain.
        ShowConfirmationRow(false);
        break;
      case TChangeCodeState::EnterAgain:
        changeSecretLb_->setText("ReChange Secret");
        changeSecret_->clear();
        ShowConfirmationRow(false);
        break;
      case TChangeCodeState::None: break;
    }
  } else if (s.iScanStep == CodesStep) {
    // The main window copies the reply into SecretCodes before it calls here, so the boxes are
    // filled from that copy, not from RxValues.
    const auto& codes = module_.Service.SecretCodes;
    for (int n = 1; n <= SecretCodeCount; ++n)
      codes_[n - 1]->SetText(QString::fromStdString(SecretCodeText(codes[n - 1])));
  }
}

void TSECRET::ChangeSecretKeyPress(QObject* Sender, char& Key) {
  if (Key != EnterKey) return;
  auto* edit = qobject_cast<TNumEdit*>(Sender);
  if (!edit) return;
  const std::string text = edit->text().toStdString();
  TSharedState& s = module_.State;
  // The lambda reads ParseUnsigned while it is set, so this entry is parsed as unsigned.
  const int32_t v = ParseUnsignedOnce(s, [&] { return ParseValue(text, 0, s.ParseUnsigned); });
  // InvalidValue posts nothing; the text stays either way.
  PostNumberAsHalves(s.Board, CodeFirstRegister, v);
}

void TSECRET::Secret_Code1KeyPress(QObject* Sender, char& Key) {
  if (Key != EnterKey) return;
  auto* edit = qobject_cast<TNumEdit*>(Sender);
  if (!edit) return;
  TSharedState& s = module_.State;
  const int32_t v = ParseValue(edit->text().toStdString(), 0);  // signed: the register back
  if (v == InvalidValue) return;  // "****": a code that reads 0 is not sent back
  // The first write names the slot by the box's Tag; the value follows whole, not split into
  // halves.
  PostLockCodePair(s.Board, CodeFirstRegister, TagOf(Sender), CodeSecondRegister, v);
}

void TSECRET::CloseBtClick(QObject*) { close(); }

void TSECRET::ShowEscapedError(const std::string& message) {
  module_.MessageBoxes->ShowError(this, QString::fromStdString(message));
}
