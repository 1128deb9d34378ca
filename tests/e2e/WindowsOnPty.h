// What the end-to-end tests share: a fresh temporary working folder (the program's files
// go there), and the program's windows on a Qt serial port with Qt timers, talking to the
// simulated controller that serves a pseudo-terminal in this process, so that a test can
// read its record of requests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FixtureParts.h"
#include "app/ProgramWindows.h"
#include "platform/PortRegistry.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"
#include "sim/PtyServer.h"

class WindowsOnPty : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cwd_.isValid()); }
  void TearDown() override {
    windows_ = {};
    if (server_) server_->Stop();
  }

  // The simulated controller on a new pseudo-terminal.
  void StartServer(const kvxsim::TSimConfig& config = {}, const kvxsim::TSimModel& model = {}) {
    server_ = std::make_unique<kvxsim::TPtyServer>(config, model);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }

  // The windows as the program creates them, with device as COM1 and the message boxes
  // recorded; the main window shown.
  void StartProgram(const std::string& device) {
    module_.Ports = TPortRegistryResult::From({{1, device}});
    boxes_ = RecordMessageBoxes(module_);
    windows_ = CreateProgramWindows(module_, port_, timer1_, timer2_);
    main().show();
  }

  TMainProg& main() { return *windows_.MainProg; }

  TTempWorkingDir cwd_;
  std::unique_ptr<kvxsim::TPtyServer> server_;
  QtSerialPort port_;
  QtTimer timer1_{500, true};
  QtTimer timer2_{1000, false};
  TModule module_;
  TRecordingMessageBoxes* boxes_ = nullptr;
  TProgramWindows windows_;
};
