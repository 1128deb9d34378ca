// The four button groups of every channel: the look of a selection with what the control
// method and sub output mode show, the operator's clicks, and scan steps 12 to 15.
#pragma once

#include "link/SharedState.h"
#include "panels/PanelState.h"
#include "panels/PanelView.h"

class TButtonGroups {
 public:
  TButtonGroups(TSharedState& shared, TPanelState& panels, IPanelView& view)
      : s_(shared), p_(panels), view_(view) {}

  // selection is 1-based; a selection beyond the group's buttons lights none.
  void ShowButtonGroup(int group, int channel, int32_t selection);
  void RUN1Click(int tag);
  void ShowStep(int step);  // 12..15

 private:
  TSharedState& s_;
  TPanelState& p_;
  IPanelView& view_;
};
