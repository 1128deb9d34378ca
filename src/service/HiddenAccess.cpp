// The hidden way into the calibration dialog: the version panel, the masked password box
// and the calibration block of the scan.
#include "app/Main.h"

struct TServicePart {};

std::shared_ptr<TServicePart> CreateServicePart(TMainProg&) {
  return std::make_shared<TServicePart>();
}

// Until the calibration dialog is built, the block still ends as it will then: its last
// step clears TuneScan, so the scan goes back to the monitor steps.
void TMainProg::ShowTuneValue() {
  TSharedState& s = State();
  if (s.iScanStep == TuneScanBase + 11) s.Flags.TuneScan = false;
}
void TMainProg::VersionPLDblClick(QObject*) {}
void TMainProg::PasswordChange(QObject*) {}
