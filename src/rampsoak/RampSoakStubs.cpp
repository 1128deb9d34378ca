// The ramp/soak routines of the main window, empty until the editor is built.
#include "app/Main.h"

struct TRampSoakPart {};

std::shared_ptr<TRampSoakPart> CreateRampSoakPart(TMainProg&) {
  return std::make_shared<TRampSoakPart>();
}

void TMainProg::StoreProgStep() {}

// No program to send yet: the upload ends at once and the scan goes on.
void TMainProg::SendNextProgWord() {
  State().Flags.ProgWriting = false;
  State().Board.WritePending = false;
  NextScanStep();
}

void TMainProg::UploadAcknowledged() {
  State().Flags.ProgWriting = false;
  State().Board.WritePending = false;
}
