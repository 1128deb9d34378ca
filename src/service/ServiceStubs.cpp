// The service routines of the main window, empty until the service dialogs are built.
#include "app/Main.h"

struct TServicePart {};

std::shared_ptr<TServicePart> CreateServicePart(TMainProg&) {
  return std::make_shared<TServicePart>();
}

void TMainProg::HandleSecretStep() {}
// Until the calibration dialog is built, the block still ends as it will then: its last
// step clears TuneScan, so the scan goes back to the monitor steps.
void TMainProg::ShowTuneValue() {
  TSharedState& s = State();
  if (s.iScanStep == TuneScanBase + 11) s.Flags.TuneScan = false;
}
void TMainProg::VersionPLDblClick(QObject*) {}
void TMainProg::PasswordChange(QObject*) {}
void TMainProg::LockPasswordKeyPress(QObject*, char&) {}
void TMainProg::SecretSetupBtClick(QObject*) {}
