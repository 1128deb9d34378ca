/*
 * Maps a lock level to the row that says what the main window offers at it.
 */
#include "panels/LockLevelTable.h"

namespace {

using R = TLockLevelRow;

// The row's position is its level, so the order matters; levels 2 and 3 differ only in the
// per-channel buttons and the run label.
const R kRows[5] = {
    {"Level_0", true, false, R::ChannelsUntouched, R::RunLabelUntouched, true, true},
    {"Level_1", true, false, R::ChannelsUntouched, R::RunLabelUntouched, false, true},
    {"Level_2", false, true, R::LevelButtonsActive, R::RunLabelShown, false, false},
    {"Level_3", false, true, R::LevelButtonsHidden, R::RunLabelHidden, false, false},
    {"Level_4", false, false, R::ChannelsUntouched, R::RunLabelUntouched, false, false},
};

}  // namespace

const TLockLevelRow& LockLevelRow(int32_t level) {
  return (level >= 1 && level <= 4) ? kRows[level] : kRows[0];
}
