// The main window on the simulated controller: an in-memory port on the hand-driven
// clock, the window built offscreen, and helpers that act as the operator does (typing,
// Enter, clicks, choosing a combo item) and wait, on simulated time, until the
// controller has seen a request or the window has handled a reply.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/Module.h"
#include "platform/ClickPanel.h"
#include "platform/ComboBox.h"
#include "platform/Gauge.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "platform/MessageBoxes.h"
#include "platform/NumEdit.h"
#include "sim/MemoryLink.h"
#include "sim/RegisterMap.h"

namespace panelstest {

namespace reg = kvxsim::reg;

inline kvxsim::TSimConfig SimConfig() {
  kvxsim::TSimConfig c;
  c.TurnaroundMs = 2;  // every exchange takes simulated time, so the clock bounds a run
  return c;
}

class PanelTest : public ::testing::Test {
 protected:
  PanelTest() : link_(clock_, port_, SimConfig()) {
    Sim().Registers().SetDrift(false);
    module_.Ports = TPortRegistryResult::From({{1, "memory"}});
    auto boxes = std::make_unique<TRecordingMessageBoxes>();
    boxes_ = boxes.get();
    module_.MessageBoxes = std::move(boxes);
  }

  // Built on first use, so a test may shape the controller first.
  TMainProg& Main() {
    if (!main_) {
      main_ = std::make_unique<TMainProg>(module_, port_, timer1_, timer2_);
      main_->show();
    }
    return *main_;
  }
  TSharedState& State() { return module_.State; }
  TPanelState& Panels() { return module_.Panels; }
  kvxsim::TSimController& Sim() { return link_.Sim(); }
  kvxsim::TSimRegisters& Regs() { return link_.Registers(); }
  TRecordingMessageBoxes& Boxes() { return *boxes_; }
  ManualClock& Clock() { return clock_; }

  template <class T>
  T* Get(const QString& name) {
    T* control = Main().Controls().template Get<T>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  TNumEdit* Edit(const QString& name) { return Get<TNumEdit>(name); }
  TComboBox* Combo(const QString& name) { return Get<TComboBox>(name); }
  TClickPanel* Panel(const QString& name) { return Get<TClickPanel>(name); }
  QLabel* Label(const QString& name) { return Get<QLabel>(name); }
  QString Text(const QString& name) {
    QWidget* w = Main().Controls().Find(name);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    ADD_FAILURE() << "no text control " << name.toStdString();
    return {};
  }
  // Shown as far as the control itself and its panels go (the window is shown).
  bool Shown(const QString& name) {
    QWidget* w = Main().Controls().Find(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w && w->isVisibleTo(&Main());
  }
  // The control's own visibility, whatever its panels show.
  bool OwnVisible(const QString& name) {
    QWidget* w = Main().Controls().Find(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w && !w->isHidden();
  }

  // Advances the clock a millisecond at a time until pred holds, for at most limitMs.
  bool RunUntil(const std::function<bool()>& pred, int64_t limitMs = 20000) {
    const int64_t end = clock_.NowMs() + limitMs;
    while (!pred()) {
      if (clock_.NowMs() >= end) return false;
      clock_.Advance(1);
    }
    return true;
  }
  void RunFor(int64_t ms) { clock_.Advance(ms); }

  // Presses Connect and waits until the first parameter block has been shown (or, where
  // the lock level reads none, the monitor steps have run once).
  void Connect() {
    QTest::mouseClick(Main().StartBt(), Qt::LeftButton);
    ASSERT_TRUE(State().Connected);
    if (Regs().Peek(reg::LockLevel).value_or(0) == 4) {
      ASSERT_TRUE(ReadHandled(reg::LockLevel));
    } else {
      ASSERT_TRUE(RunUntil([this] { return !State().Flags.FullScan; }));
    }
  }

  // Requests the controller received from index from on.
  const std::vector<kvxsim::TSimRequest>& Requests() { return Sim().Requests(); }
  std::vector<kvxsim::TSimRequest> Writes(size_t from = 0) {
    std::vector<kvxsim::TSimRequest> w;
    for (size_t i = from; i < Requests().size(); ++i)
      if (Requests()[i].IsWrite()) w.push_back(Requests()[i]);
    return w;
  }
  // Waits until a request matching pred has arrived after this call and the window has
  // handled its reply (the next request has gone out).
  bool Handled(const std::function<bool(const kvxsim::TSimRequest&)>& pred,
               int64_t limitMs = 20000) {
    const size_t from = Requests().size();
    return RunUntil(
        [&] {
          const auto& r = Requests();
          for (size_t i = from; i + 1 < r.size(); ++i)
            if (pred(r[i])) return true;
          return false;
        },
        limitMs);
  }
  bool ReadHandled(int reg, int64_t limitMs = 20000) {
    return Handled([reg](const auto& r) { return r.IsRead() && r.Register == reg; }, limitMs);
  }
  // Waits until the write has been acknowledged and the parameter block read again.
  bool WriteRefreshed(int reg, int value) {
    const size_t from = Requests().size();
    return RunUntil([&] {
      bool written = false;
      for (size_t i = from; i < Requests().size(); ++i)
        written = written || (Requests()[i].IsWrite() && Requests()[i].Register == reg &&
                              Requests()[i].Value == value);
      return written && !State().Flags.FullScan;
    });
  }
  size_t Mark() { return Requests().size(); }
  // The register of the request that followed the last read of reg.
  int RegisterAfterLastRead(int reg) {
    const auto& r = Requests();
    for (size_t i = r.size(); i-- > 1;)
      if (r[i - 1].IsRead() && r[i - 1].Register == reg) return r[i].Register;
    return -1;
  }

  // --- the operator ---
  void TypeAndEnter(const QString& edit, const QString& text) {
    TNumEdit* e = Edit(edit);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  void Click(const QString& panel) {
    QWidget* w = Main().Controls().Find(panel);
    ASSERT_NE(w, nullptr) << panel.toStdString();
    ASSERT_TRUE(w->isVisible()) << panel.toStdString() << " is not on screen";
    QTest::mouseClick(w, Qt::LeftButton);
  }
  // Opens the list and clicks the item, as the operator does.
  void Choose(const QString& combo, const QString& item) {
    TComboBox* c = Combo(combo);
    ASSERT_NE(c, nullptr);
    const int index = c->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    c->showPopup();
    QAbstractItemView* view = c->view();
    ASSERT_TRUE(view->isVisible());
    const QRect rect = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_FALSE(view->isVisible());
  }

 private:
  ManualClock clock_;
  MemorySerialPort port_{clock_};
  kvxsim::TMemoryLink link_;
  ManualTimer timer1_{clock_, 500, true};
  ManualTimer timer2_{clock_, 1000, false};
  TModule module_;
  TRecordingMessageBoxes* boxes_ = nullptr;
  std::unique_ptr<TMainProg> main_;
};

// A button panel's look: lit with its group's colour, or unselected.
inline bool LitAs(const TClickPanel* p, TColor face) {
  return p->BevelOuter() == TBevelCut::bvRaised && p->Color() == face &&
         p->FontColor() == clWhite;
}
inline bool Unlit(const TClickPanel* p) {
  return p->BevelOuter() == TBevelCut::bvLowered && p->Color() == clMedGray &&
         p->FontColor() == clSilver;
}

inline bool IsWrite(const kvxsim::TSimRequest& r, int reg, int value) {
  return r.IsWrite() && r.Register == reg && r.Value == value;
}

}  // namespace panelstest
