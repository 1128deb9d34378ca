/*
 * Follows the lock level the controller reports and rearranges the window when it changes. The
 * table row decides what is shown, while the scan flags and scan step in the shared state steer
 * what is read next.
 */
#include "panels/LockLevels.h"

#include "panels/LockLevelTable.h"

void TLockLevels::ShowLockLevel() {
  const int32_t v = s_.Link.RxValues[0];
  if (v != s_.LockLevel) {
    s_.Flags.FullScan = true;
    s_.LockLevel = v;
    // Goes back to the main buttons before the row is applied; only a LevelButtonsActive row
    // switches to the copies again.
    for (int n = 1; n <= s_.ChannelCount; ++n) view_.UseLevelRunStateButtons(n, false);
    ApplyLevel(v);
  }
  // Level 4 reads the monitor steps only, unless the lock password was just accepted.
  if (v == MonitorOnlyLockLevel && !s_.Flags.SecretScan) s_.iScanStep = LastScanStep;
}

void TLockLevels::ApplyLevel(int32_t level) {
  const TLockLevelRow& row = LockLevelRow(level);
  view_.SetLevelCaption(row.Caption);
  view_.SetFullGroupsVisible(row.FullGroupsShown);
  view_.SetLevelBoxVisible(row.LevelBoxShown);
  if (row.PerChannel != TLockLevelRow::ChannelsUntouched) {
    const bool active = row.PerChannel == TLockLevelRow::LevelButtonsActive;
    for (int n = 1; n <= s_.ChannelCount; ++n) {
      if (active) view_.UseLevelRunStateButtons(n, true);
      view_.SetLevelChannelButtonsVisible(n, active);
    }
  }
  if (row.LevelRunLabel != TLockLevelRow::RunLabelUntouched)
    view_.SetLevelRunLabelVisible(row.LevelRunLabel == TLockLevelRow::RunLabelShown);
  view_.SetCommSetupVisible(row.CommSetupShown);
  if (row.SetsFullAndTuneScan) {
    s_.Flags.FullScan = true;
    s_.Flags.TuneScan = true;
  }
}
