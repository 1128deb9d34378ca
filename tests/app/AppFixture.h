// The whole program on the hand-driven clock: the five windows over an in-memory port
// whose far end is the simulated controller, recording message boxes, and a temporary
// current directory for the settings file.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "FixtureParts.h"
#include "ProgramOnHandClock.h"
#include "app/ProgramWindows.h"
#include "link/SettingsFile.h"
#include "platform/ComboBox.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "platform/MessageBoxes.h"
#include "platform/RadioGroup.h"
#include "platform/Shape.h"
#include "platform/SpinEdit.h"
#include "sim/MemoryLink.h"

class AppFixture : public ProgramOnHandClock {
 protected:
  void SetUp() override { ASSERT_TRUE(cwd_.isValid()); }
  void TearDown() override { windows_ = {}; }

  // Builds the five windows with the given registry data and shows the main window.
  void Start(std::vector<std::string> registryData = {"COM1"}, TComPortDevices devices = {},
             kvxsim::TSimConfig sim = PacedSim()) {
    Build(std::move(registryData), std::move(devices), sim);
    main().show();
  }
  void Build(std::vector<std::string> registryData = {"COM1"}, TComPortDevices devices = {},
             kvxsim::TSimConfig sim = PacedSim()) {
    module_.Ports = {std::move(registryData), std::move(devices)};
    CreateProgram(sim);
  }

  TMainProg& main() { return *windows_.MainProg; }
  TRMQ1& rmq() { return *windows_.RMQ1; }
  TSharedState& state() { return module_.State; }
  kvxsim::TSimController& sim() { return link_->Sim(); }

  void ClickStart() { main().StartBt()->click(); }
  // Connects and lets the first request go out and its reply come in.
  void ConnectAndRun(int ms = 200) {
    ClickStart();
    clock_.Advance(ms);
  }

  TColor Lamp() { return main().ConnectStatus()->BrushColor(); }

  std::vector<int> ReadRegisters() const {
    std::vector<int> regs;
    for (const auto& r : link_->Sim().Requests())
      if (r.IsRead()) regs.push_back(r.Register);
    return regs;
  }

  static void PutSettingsFile(const QByteArray& content) {
    QFile f(SettingsFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  static QByteArray SettingsFileContent() {
    QFile f(SettingsFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  TTempWorkingDir cwd_;
};
