// The main window's ramp/soak routines: the link's routed download replies and upload
// turns go to the module's transfer; the scan's start pattern and step of the editor's
// channel go to the editor.
#include "app/Main.h"
#include "app/Module.h"
#include "panels/PanelsPart.h"
#include "rampsoak/PROSET.h"

void WireRampSoak(TMainProg& main) {
  if (TPanelsPart* panels = main.PanelsPart()) {
    TModule& module = main.Module();
    panels->View.OnProgStart = [&module](int, TParamStepFill::TProgStart which, int32_t value) {
      if (module.Prog) module.Prog->ShowProgStart(which, value);
    };
  }
}

void TMainProg::StoreProgStep() { module_.Transfer.StoreProgStep(); }

void TMainProg::SendNextProgWord() {
  module_.Transfer.SendNextProgWord(
      [this](int32_t reg, int32_t value) { engine_->SendWriteRequest(reg, value); });
}

void TMainProg::UploadAcknowledged() { module_.Transfer.UploadAcknowledged(); }

void TMainProg::UploadInterrupted() { module_.Transfer.UploadInterrupted(); }

void TMainProg::DownloadIncomplete() { module_.Transfer.DownloadIncomplete(); }
