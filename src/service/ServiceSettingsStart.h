// The service settings taken into the module at start: the access codes for the
// password box, the guard words for the scheduler. Faults are shown once, in one box,
// by key only: nothing about the codes is shown or logged.
#pragma once

#include <QString>

#include "link/ServiceSettings.h"

struct TModule;

void UseServiceSettings(TModule& module, const TServiceSettingsRead& read, const QString& path);
// The file "service.conf" of the configuration folder, read and used.
void LoadServiceSettings(TModule& module, const QString& configFolder);
