// The program's five windows, created in their fixed order: the main window first (its
// FormCreate runs during its creation), then the serial-settings dialog, the calibration
// dialog, the lock-code dialog and the ramp/soak editor. They live until the program
// ends; showing the main window afterwards runs its FormShow with all five present.
#pragma once

#include <memory>

#include "app/Main.h"
#include "app/Module.h"
#include "app/RMQSET.h"
#include "rampsoak/PROSET.h"
#include "service/KVXSET.h"
#include "service/SECSET.h"

struct TProgramWindows {
  // Destroyed in reverse: the main window, which the dialogs look at, goes last.
  std::unique_ptr<TMainProg> MainProg;
  std::unique_ptr<TRMQ1> RMQ1;
  std::unique_ptr<TTUNE> TUNE;
  std::unique_ptr<TSECRET> SECRET;
  std::unique_ptr<TProg> Prog;
};

// The port and the timers must outlive the windows.
TProgramWindows CreateProgramWindows(TModule& module, ISerialPort& port, ITimer& timer1,
                                     ITimer& timer2);
