// The main window and the calibration dialog on the simulated controller (in-memory
// port, hand-driven clock), with the operator's steps of the hidden access: the double
// click on the version panel and the code typed into the password box.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "FixtureParts.h"
#include "link/GuardWords.h"
#include "panels/PanelFixture.h"
#include "platform/NumEdit.h"
#include "service/KVXSET.h"

namespace tunetest {

using panelstest::IsWrite;
constexpr int UnlockRegister = 0x47F1;
constexpr int StatusRegister = 0x4808;

class TuneTest : public panelstest::PanelTest {
 protected:
  // The factory reset after the restore-default and secret-reset commands writes the
  // settings file into the current directory: a temporary one.
  void SetUp() override { ASSERT_TRUE(cwd_.isValid()); }
  void TearDown() override { tune_.reset(); }

  // The dialog, created hidden as at start-up, after the main window.
  TTUNE& Tune() {
    if (!tune_) {
      Main();
      tune_ = std::make_unique<TTUNE>(Main().Module());
    }
    return *tune_;
  }
  TModule& Module() { return Main().Module(); }
  QLineEdit* Password() { return Get<QLineEdit>("Password"); }
  TNumEdit* TuneEdit(const QString& name) {
    auto* e = Tune().Controls().Get<TNumEdit>(name);
    EXPECT_NE(e, nullptr) << name.toStdString();
    return e;
  }
  QPushButton* TuneButton(const QString& name) {
    auto* b = Tune().Controls().Get<QPushButton>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
  }

  void DoubleClick(const QString& control) {
    QWidget* w = Main().Controls().Find(control);
    ASSERT_NE(w, nullptr) << control.toStdString();
    QTest::mouseDClick(w, Qt::LeftButton);
  }
  // The password box opened and the text typed into it, character by character.
  void TypeCode(const QString& code) {
    Tune();
    DoubleClick("VersionPL");
    ASSERT_TRUE(Password()->isVisible());
    QTest::keyClicks(Password(), code);
  }
  // Connected, the first calibration block read, and the dialog opened with the open
  // code while the scan runs through the monitor steps.
  void ConnectAndOpen() {
    Tune();
    Connect();
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.TuneScan; }));
    TypeCode(QString::fromStdString(Module().Service.TuneOpenCode));
    ASSERT_TRUE(Tune().isVisible());
  }
  void EnterInDialog(const QString& edit, const QString& text) {
    TNumEdit* e = TuneEdit(edit);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }

  // Waits until the calibration block has been read from its first step through its
  // status step, all after this call.
  bool BlockRead(int64_t limitMs = 20000) {
    return ReadHandled(0x4811, limitMs) && ReadHandled(StatusRegister, limitMs);
  }

  size_t ReadsOf(int reg, size_t from = 0) {
    size_t n = 0;
    for (size_t i = from; i < Requests().size(); ++i)
      n += Requests()[i].IsRead() && Requests()[i].Register == reg;
    return n;
  }
  // The writes from index from on, as (register, value).
  std::vector<std::pair<int, int>> WritePairs(size_t from = 0) {
    std::vector<std::pair<int, int>> w;
    for (const auto& r : Writes(from)) w.push_back({r.Register, r.Value});
    return w;
  }

 private:
  TTempWorkingDir cwd_;
  std::unique_ptr<TTUNE> tune_;
};

}  // namespace tunetest
