// The channel panels as one: the entries of the monitor and parameter replies with
// their dispatch by scan step, and the operator's handlers, over the window's controls
// (IPanelView). The main window's routines of the same names delegate here.
#pragma once

#include <string>

#include "link/SharedState.h"
#include "panels/ButtonGroups.h"
#include "panels/LockLevels.h"
#include "panels/PanelState.h"
#include "panels/PanelView.h"
#include "panels/ParamEdits.h"
#include "panels/StatusPanel.h"

class TChannelPanels {
 public:
  TChannelPanels(TSharedState& shared, TPanelState& panels, IPanelView& view)
      : s_(shared),
        status_(shared, panels, view),
        lock_(shared, view),
        buttons_(shared, panels, view),
        params_(shared, panels, view) {}

  void ShowMonitorStep();  // steps 0..6
  void ShowParamStep();    // steps 12..41

  TStatusPanel& Status() { return status_; }
  TLockLevels& LockLevels() { return lock_; }
  TButtonGroups& Buttons() { return buttons_; }
  TParamEdits& Params() { return params_; }

 private:
  TSharedState& s_;
  TStatusPanel status_;
  TLockLevels lock_;
  TButtonGroups buttons_;
  TParamEdits params_;
};
