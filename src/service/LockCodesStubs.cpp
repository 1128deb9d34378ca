// The lock-code routines of the main window, empty until the lock-code dialog is built.
#include "app/Main.h"

void TMainProg::HandleSecretStep() {}
void TMainProg::LockPasswordKeyPress(QObject*, char&) {}
void TMainProg::SecretSetupBtClick(QObject*) {}
