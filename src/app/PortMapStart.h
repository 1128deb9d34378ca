// The port map's malformed lines, shown once at start in one box over the main window.
#pragma once

#include "platform/PortRegistry.h"

struct TModule;

void ReportPortMapFaults(TModule& module, const TComPortsLoad& load);
