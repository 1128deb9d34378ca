// The status panel: present and set values, program status, output gauges and lamps
// from monitor steps 0 to 5, and the auto-tuning, display-choice and unit controls.
#pragma once

#include <cstdint>
#include <string>

#include "link/SharedState.h"
#include "panels/PanelState.h"
#include "panels/PanelView.h"

class TStatusPanel {
 public:
  TStatusPanel(TSharedState& shared, TPanelState& panels, IPanelView& view)
      : s_(shared), p_(panels), view_(view) {}

  // Steps 0 to 5; channelCount and lampCount as fixed at the entry of the reply.
  void ShowStep(int step, int channelCount, int lampCount);

  // Text of a sensor code; 0x8003 switches to the four-channel model.
  std::string SensorErrorText(TRegisterValue v);

  void AT1Click(int channel);
  void ProgDispSV2Change(int channel, int itemIndex);
  void DEGCClick(int unitTag);
  void ShowOnlineControls(bool online);

 private:
  void ShowPresentValues(int channelCount);
  void ShowSetValues(int channelCount);
  void ShowLamps(int channelCount, int lampCount);
  void ShowChangeFlagOrProgStatus(int channelCount);
  std::string ProgStatusTextOf(int channel) const;

  TSharedState& s_;
  TPanelState& p_;
  IPanelView& view_;
};
