/*
 * Builds the windows one by one over the same module; returning the unique_ptrs moves only
 * ownership, so window pointers kept in the module stay valid.
 */
#include "app/ProgramWindows.h"

TProgramWindows CreateProgramWindows(TModule& module, ISerialPort& port, ITimer& timer1,
                                     ITimer& timer2) {
  TProgramWindows w;
  w.MainProg = std::make_unique<TMainProg>(module, port, timer1, timer2);
  w.RMQ1 = std::make_unique<TRMQ1>(module);
  w.TUNE = std::make_unique<TTUNE>(module);
  w.SECRET = std::make_unique<TSECRET>(module);
  w.Prog = std::make_unique<TProg>(module);
  return w;
}
