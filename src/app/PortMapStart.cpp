#include "app/PortMapStart.h"

#include "app/Main.h"
#include "app/Module.h"

void ReportPortMapFaults(TModule& module, const TComPortsLoad& load) {
  const QString text = PortMapFaultText(load);
  if (text.isEmpty()) return;
  // Read at start, before any action: the main window owns the box.
  module.MessageBoxes->MessageBox(module.MainProg, text, "Serial ports", MB_OK | MB_ICONWARNING);
}
