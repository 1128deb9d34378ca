// The whole program on this machine: the Qt serial port and window timers, the module the
// windows share, and the five windows. Members go in reverse order, so the windows go
// before the module, the timers and the port they use.
#pragma once

#include "app/ProgramWindows.h"
#include "platform/PortRegistry.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTimer.h"

struct TProgram {
  QtSerialPort Port;
  QtTimer Timer1{500, true};    // the main window sets its interval
  QtTimer Timer2{1000, false};  // a one-shot of the link
  TModule Module;
  TProgramWindows Windows;

  // The five windows in their order, over the given serial ports.
  TMainProg& Create(TPortRegistryResult ports) {
    Module.Ports = std::move(ports);
    Windows = CreateProgramWindows(Module, Port, Timer1, Timer2);
    return *Windows.MainProg;
  }
};
