// What each lock level offers in the main window: the caption of the level button, the
// full panel groups or the reduced level panel, the serial-settings button, which panels
// are a channel's run-state buttons, and which scan flags a change to the level sets.
#pragma once

#include <cstdint>

struct TLockLevelRow {
  const char* Caption;       // LevelBt
  bool FullGroupsShown;      // ALMBox, CtrlBox, InputBox, OPBox, in this order
  bool LevelBoxShown;
  enum TPerChannel {
    ChannelsUntouched,
    LevelButtonsActive,   // run-state row := level copies; LevelProgPL and LevelAT shown
    LevelButtonsHidden,   // LevelProgPL and LevelAT hidden
  } PerChannel;
  enum TRunLabel { RunLabelUntouched, RunLabelShown, RunLabelHidden } LevelRunLabel;
  bool CommSetupShown;
  bool SetsFullAndTuneScan;
};

// Level 0 and every value outside 1..4 give the level-0 row.
const TLockLevelRow& LockLevelRow(int32_t level);

// Lock level at which the scan cycle ends after the monitor steps.
constexpr int32_t MonitorOnlyLockLevel = 4;
