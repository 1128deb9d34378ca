// The main window's lock-code routines: the lock-password entry under "Secret Setup" and
// the lock-code block of the scan, which opens and fills the lock-code dialog.
#include <QLineEdit>
#include <QPushButton>

#include "app/Main.h"
#include "app/Module.h"
#include "platform/KeyChars.h"
#include "service/LockCodes.h"
#include "service/SECSET.h"

namespace {

enum TSecretStep {
  CodeStateStep = SecretScanBase + 1,  // 0x4641: the change-code state
  UnlockStep = SecretScanBase + 3,     // 0x4643: the unlock state
  CodesStep = SecretScanBase + 4,      // 0x4645..0x464C: the eight codes
};

}  // namespace

void TMainProg::SecretSetupBtClick(QObject*) {
  auto* edit = Controls().Require<QLineEdit>("LockPassword");
  edit->show();
  Controls().Require<QPushButton>("SecretSetupBt")->hide();
  edit->setFocus();
}

// A conversion error (a lone point, a number beyond 32 bits) leaves this handler before
// the entry is put away: the box stays open with its text, nothing posted.
void TMainProg::LockPasswordKeyPress(QObject* Sender, char& Key) {
  if (Key != EnterKey) return;
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit) return;
  const std::string text = edit->text().toStdString();
  const int32_t v = ParseUnsignedOnce(State(), [&] { return ParseValue(text, 0); });
  PostNumberAsHalves(State().Board, PasswordFirstRegister, v);
  Controls().Require<QPushButton>("SecretSetupBt")->show();
  edit->hide();
  edit->clear();
}

void TMainProg::HandleSecretStep() {
  TSharedState& s = State();
  TSECRET* secret = Module().SECRET;
  switch (s.iScanStep) {
    case CodeStateStep:
      if (secret) secret->ShowSecretState();
      break;
    case UnlockStep:
      switch (UnlockStateOf(s.Link.RxValues[0])) {
        case TUnlockState::Unlocked:
          if (secret) {
            secret->show();
            secret->raise();
            secret->activateWindow();
          }
          break;
        case TUnlockState::Locked:
          if (secret) secret->close();
          Controls().Require<QPushButton>("SecretSetupBt")->show();
          Controls().Require<QLineEdit>("LockPassword")->hide();
          break;
        case TUnlockState::None: break;
      }
      break;
    case CodesStep:
      for (size_t i = 0; i < Module().Service.SecretCodes.size(); ++i)
        Module().Service.SecretCodes[i] = s.Link.RxValues[i];
      if (secret) secret->ShowSecretState();
      s.Flags.SecretScan = false;
      break;
    default: break;
  }
}
