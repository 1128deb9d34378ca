// The service routines of the main window, empty until the service dialogs are built.
#include "app/Main.h"

struct TServicePart {};

std::shared_ptr<TServicePart> CreateServicePart(TMainProg&) {
  return std::make_shared<TServicePart>();
}

void TMainProg::HandleSecretStep() {}
void TMainProg::ShowTuneValue() {}
void TMainProg::VersionPLDblClick(QObject*) {}
void TMainProg::PasswordChange(QObject*) {}
void TMainProg::LockPasswordKeyPress(QObject*, char&) {}
void TMainProg::SecretSetupBtClick(QObject*) {}
