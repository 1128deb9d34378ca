// The whole program on the hand-driven clock: the five windows over an in-memory port
// whose far end is the simulated controller, with recording message boxes.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "FixtureParts.h"
#include "app/ProgramWindows.h"
#include "platform/ManualClock.h"
#include "platform/MemorySerialPort.h"
#include "sim/MemoryLink.h"

class ProgramOnHandClock : public ::testing::Test {
 protected:
  // A new simulator at the far end of the port, and the windows created as the program
  // creates them (the registry's ports and any other recorder set in the module before).
  void CreateProgram(const kvxsim::TSimConfig& sim) {
    windows_ = {};
    link_ = std::make_unique<kvxsim::TMemoryLink>(clock_, port_, sim);
    boxes_ = RecordMessageBoxes(module_);
    windows_ = CreateProgramWindows(module_, port_, timer1_, timer2_);
  }

  ManualClock clock_;
  MemorySerialPort port_{clock_};
  ManualTimer timer1_{clock_, 500, true};
  ManualTimer timer2_{clock_, 1000, false};
  std::unique_ptr<kvxsim::TMemoryLink> link_;
  TModule module_;
  TRecordingMessageBoxes* boxes_ = nullptr;
  TProgramWindows windows_;  // last: goes first
};
