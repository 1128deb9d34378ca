#include "panels/ChannelPanels.h"

void TChannelPanels::ShowMonitorStep() {
  // A model switch made by the previous reply takes effect here, so the reply that
  // carried the code is shown over all of its channels.
  int lampCount = 4;
  if (s_.FourChannelModel) {
    s_.ChannelCount = 4;
    lampCount = 5;
  }
  const int step = s_.iScanStep;
  if (step >= 0 && step <= 5) {
    status_.ShowStep(step, s_.ChannelCount, lampCount);
  } else if (step == 6) {
    lock_.ShowLockLevel();
  }
}

void TChannelPanels::ShowParamStep() {
  const int step = s_.iScanStep;
  if (step < ParamScanBase || step > LastParamFillStep) return;
  if (step < FirstParamFillStep)
    buttons_.ShowStep(step);
  else
    params_.ShowStep(step);
  lock_.ShowChannels5To8(!s_.FourChannelModel);
}
