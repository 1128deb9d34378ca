/*
 * Loads the service settings file and hands its access codes and guard words to the module, then
 * lists any faults in a single warning box.
 */
#include "service/ServiceSettingsStart.h"

#include "app/Main.h"
#include "app/Module.h"

void UseServiceSettings(TModule& module, const TServiceSettingsRead& read, const QString& path) {
  // Taken whether or not there are faults, since a faulty key already carries its delivered value.
  module.Service.TuneOpenCode = read.Settings.TuneOpenCode;
  module.Service.TuneCloseCode = read.Settings.TuneCloseCode;
  module.State.GuardWords = read.Settings.Words;
  if (read.Faults.empty()) return;
  QString text = "The service settings file\n" + path +
                 "\nhas faults; the delivered value is used for each key named:\n";
  for (const std::string& fault : read.Faults) text += "\n" + QString::fromStdString(fault);
  // Read at start, before any action: the main window owns the box.
  module.MessageBoxes->MessageBox(module.MainProg, text, "Service settings",
                                  MB_OK | MB_ICONWARNING);
}

void LoadServiceSettings(TModule& module, const QString& configFolder) {
  const std::string path = ServiceSettingsPath(configFolder.toStdString());
  UseServiceSettings(module, ReadServiceSettingsFile(path), QString::fromStdString(path));
}
