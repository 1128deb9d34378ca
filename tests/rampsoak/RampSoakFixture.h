// The whole program on the hand-driven clock with the simulated controller at the far
// end of an in-memory port, the recording message boxes and file dialogs, and helpers
// that act on the ramp/soak editor as the operator does.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "FixtureParts.h"
#include "ProgramOnHandClock.h"
#include "app/ProgramWindows.h"
#include "platform/ComboBox.h"
#include "platform/FileDialogs.h"
#include "platform/Gauge.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "platform/MessageBoxes.h"
#include "platform/SpinEdit.h"
#include "sim/MemoryLink.h"
#include "sim/RegisterMap.h"

namespace rampsoaktest {

namespace reg = kvxsim::reg;

class RampSoakTest : public ProgramOnHandClock {
 protected:
  void SetUp() override { Build(); }

  void Build(kvxsim::TSimConfig sim = PacedSim()) {
    module_.Ports = TPortRegistryResult::From({{1, "memory"}});
    dialogs_ = RecordFileDialogs(module_);
    CreateProgram(sim);
    link_->Registers().SetDrift(false);
    Main().show();
    Main().ComProtocol()->setChecked(sim.Ascii);
  }

  TMainProg& Main() { return *windows_.MainProg; }
  TProg& Prog() { return *windows_.Prog; }
  TSharedState& State() { return module_.State; }
  TRampSoakProgram& Program() { return module_.Program; }
  kvxsim::TSimController& Sim() { return link_->Sim(); }
  kvxsim::TSimRegisters& Regs() { return link_->Registers(); }

  template <class T>
  T* Get(const char* name) {
    T* c = Prog().Controls().template Get<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QPushButton* Button(const char* name) { return Get<QPushButton>(name); }
  TComboBox* Combo(const char* name) { return Get<TComboBox>(name); }
  TGauge* Gauge() { return Get<TGauge>("UpLoadBarP"); }
  QLabel* ProgressLabel() { return Get<QLabel>("UpLoadLabelP"); }
  bool ProgressShown() { return !ProgressLabel()->isHidden() && !Gauge()->isHidden(); }
  bool OwnVisible(const char* name) { return !Prog().Controls().Find(name)->isHidden(); }

  bool RunUntil(const std::function<bool()>& pred, int64_t limitMs = 30000) {
    const int64_t end = clock_.NowMs() + limitMs;
    while (!pred()) {
      if (clock_.NowMs() >= end) return false;
      clock_.Advance(1);
    }
    return true;
  }

  // Connect, and wait until the first full scan has been through the parameter block.
  void Connect() {
    QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(State().Connected);
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
  }
  void ShowEditor() {
    QTest::mouseClick(Main().Controls().Find("ProgramBt"), Qt::LeftButton);
    ASSERT_TRUE(Prog().isVisible());
  }
  void Click(const char* button) {
    QPushButton* b = Button(button);
    ASSERT_TRUE(b->isEnabled()) << button << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // "Read Setting", and wait until the grid has been filled.
  void Download() {
    Click("ReadSBt");
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgReading; }));
  }
  // "Write", and wait until the last word has been acknowledged.
  void Upload() {
    Click("WrBt");
    ASSERT_TRUE(RunUntil([this] { return !State().Flags.ProgWriting; }));
  }
  // Clicks the grid's cell (col, row) as the operator does.
  void ClickCell(int col, int row) {
    QTableWidget* t = Prog().ProgTable();
    const QRect r = t->visualRect(t->model()->index(row, col));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(t->currentRow(), row);
    ASSERT_EQ(t->currentColumn(), col);
  }
  // Chooses an item of a combo as the operator does: the list opened, the item clicked.
  void Choose(const char* combo, const QString& item) {
    TComboBox* c = Combo(combo);
    const int index = c->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    c->setCurrentIndex(index);
    emit c->activated(index);
  }

  std::vector<kvxsim::TSimRequest> Writes(size_t from = 0) {
    std::vector<kvxsim::TSimRequest> w;
    const auto& r = Sim().Requests();
    for (size_t i = from; i < r.size(); ++i)
      if (r[i].IsWrite()) w.push_back(r[i]);
    return w;
  }

  // A program with every value different, negative set values and times above an hour.
  static TRampSoakProgram SampleProgram() {
    TRampSoakProgram p;
    for (int i = 0; i < ProgPatterns; ++i) {
      p.ProgStepMax[i] = 7 - i;
      p.ProgLoopCount[i] = i * 3;
      p.ProgLinkPattern[i] = (i + 1) % 10;
    }
    for (int k = 0; k < ProgSteps; ++k) {
      p.ProgSV[k] = (k % 3 == 0 ? -1 : 1) * (k * 37 + 5);
      p.ProgTime[k] = k * 13 + 1;
    }
    return p;
  }
  void PutInController(const TRampSoakProgram& p) {
    for (int i = 0; i < ProgPatterns; ++i) {
      Regs().Set(reg::ProgStepMax + i, uint16_t(p.ProgStepMax[i]));
      Regs().Set(reg::ProgLoopCount + i, uint16_t(p.ProgLoopCount[i]));
      Regs().Set(reg::ProgLinkPattern + i, uint16_t(p.ProgLinkPattern[i]));
    }
    for (int k = 0; k < ProgSteps; ++k) {
      Regs().Set(reg::ProgSetValues + k, uint16_t(p.ProgSV[k] & 0xFFFF));
      Regs().Set(reg::ProgTimes + k, uint16_t(p.ProgTime[k]));
    }
  }

  TRecordingFileDialogs* dialogs_ = nullptr;
};

}  // namespace rampsoaktest
