// The lock level of monitor step 6 and the panel sets it offers; the switch between the
// eight-channel and the four-channel panel sets.
#pragma once

#include "link/SharedState.h"
#include "panels/PanelView.h"

class TLockLevels {
 public:
  TLockLevels(TSharedState& shared, IPanelView& view) : s_(shared), view_(view) {}

  void ShowLockLevel();  // step 6, RxValues[0]
  void ShowChannels5To8(bool show) { view_.ShowChannels5To8(show); }

 private:
  void ApplyLevel(int32_t level);

  TSharedState& s_;
  IPanelView& view_;
};
