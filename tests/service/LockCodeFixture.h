// The main window and the lock-code dialog on the simulated controller (in-memory port,
// hand-driven clock), with the operator's steps of the lock-code entries and waits on
// what the controller has seen.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "panels/PanelFixture.h"
#include "service/LockCodes.h"
#include "service/SECSET.h"
#include "sim/SimLockCodes.h"

namespace lockcodestest {

using panelstest::IsWrite;
using L = kvxsim::TSimLockCodes;

class LockCodeTest : public panelstest::PanelTest {
 protected:
  void TearDown() override { secret_.reset(); }

  // The dialog, created hidden as at start-up, after the main window.
  TSECRET& Secret() {
    if (!secret_) {
      Main();
      secret_ = std::make_unique<TSECRET>(Main().Module());
    }
    return *secret_;
  }
  TModule& Module() { return Main().Module(); }
  QPushButton* SetupBt() { return Get<QPushButton>("SecretSetupBt"); }
  QLineEdit* LockPassword() { return Get<QLineEdit>("LockPassword"); }

  // "Secret Setup", the password typed, Enter.
  void EnterLockPassword(const QString& text) {
    Secret();
    QTest::mouseClick(SetupBt(), Qt::LeftButton);
    ASSERT_TRUE(LockPassword()->isVisible());
    QTest::keyClicks(LockPassword(), text);
    QTest::keyClick(LockPassword(), Qt::Key_Return);
  }
  void TypeInDialog(TNumEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Waits until the lock-code block has been read and handled after this call.
  bool BlockRead(int64_t limitMs = 20000) {
    return Handled([](const auto& r) { return r.IsRead() && r.Register == L::Codes; }, limitMs);
  }
  // Connects, sends the controller's own password and waits for the block.
  void Unlock() {
    Connect();
    EnterLockPassword(QString::number(Regs().LockPassword()));
    ASSERT_TRUE(BlockRead());
    ASSERT_TRUE(Secret().isVisible());
  }

  // The lock-code writes (0x4640..0x4643) from index from on, as (register, value).
  std::vector<std::pair<int, int>> LockWrites(size_t from = 0) {
    std::vector<std::pair<int, int>> w;
    for (const auto& r : Writes(from))
      if (r.Register >= L::CodeFirst && r.Register <= L::PasswordSecond)
        w.push_back({r.Register, r.Value});
    return w;
  }

  // Hands the window a reading of one lock-code step, as the scan's reply routing does.
  void Reading(int step, std::vector<int> values) {
    Secret();
    State().iScanStep = step;
    for (size_t i = 0; i < values.size(); ++i) State().Link.RxValues[i] = values[i];
    Main().HandleSecretStep();
  }

 private:
  std::unique_ptr<TSECRET> secret_;
};

}  // namespace lockcodestest
