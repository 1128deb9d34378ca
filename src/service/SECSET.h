// The lock-code dialog SECRET ("SECRET SETUP"): created hidden at start-up, fourth of the
// five windows. It shows the controller's eight lock codes and its change-code state as
// the lock-code block of the scan reads them, and posts what the operator enters as
// lock-code pairs. Only an unlock reading opens it; closing hides it with its texts.
#pragma once

#include <QWidget>
#include <array>

#include "forms/ControlIndex.h"
#include "forms/SECRETForm.h"

class QLabel;
class QPushButton;
class TNumEdit;
struct TModule;

class TSECRET : public QWidget, public ISECRETHandlers {
  Q_OBJECT

 public:
  explicit TSECRET(TModule& module, QWidget* parent = nullptr);
  ~TSECRET() override;

  // Each time the dialog becomes visible: the entry row alone, both edits empty, the
  // focus in the entry.
  void FormShow();
  // At step 8 the change-code state, at step 11 the codes; nothing at other steps.
  void ShowSecretState();

  // Enter in the entry or the confirmation: the number as a lock-code pair to
  // 0x4640/0x4641 in halves; the text stays.
  void ChangeSecretKeyPress(QObject* Sender, char& Key) override;
  // Enter in a code box: its slot to 0x4640, the value it shows to 0x4641.
  void Secret_Code1KeyPress(QObject* Sender, char& Key) override;
  void CloseBtClick(QObject* Sender) override;
  void ShowEscapedError(const std::string& message) override;

  const TControlIndex& Controls() const { return controls_; }
  TNumEdit* SecretCode(int n) const { return codes_.at(n - 1); }  // n = 1..8
  TNumEdit* ChangeSecret() const { return changeSecret_; }
  TNumEdit* CheckSecret() const { return checkSecret_; }
  QLabel* ChangeSecretLb() const { return changeSecretLb_; }
  QLabel* CheckSecretLb() const { return checkSecretLb_; }
  QPushButton* CloseBt() const { return closeBt_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowConfirmationRow(bool show);

  TModule& module_;
  TControlIndex controls_;
  std::array<TNumEdit*, SecretCodeCount> codes_{};
  TNumEdit* changeSecret_ = nullptr;
  TNumEdit* checkSecret_ = nullptr;
  QLabel* changeSecretLb_ = nullptr;
  QLabel* checkSecretLb_ = nullptr;
  QPushButton* closeBt_ = nullptr;
};
