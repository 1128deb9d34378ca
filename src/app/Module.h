// The one module object that the five windows share. Every piece of mutable state of
// the program lives here (or in the windows it points to), so a test builds a fresh
// program by building a fresh module.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "link/SharedState.h"
#include "panels/PanelState.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PortRegistry.h"
#include "rampsoak/ProgTransfer.h"
#include "rampsoak/RampSoakProgram.h"
#include "service/ServiceState.h"

class TMainProg;
class TRMQ1;
class TTUNE;
class TSECRET;
class TProg;

// What the port registry gave at start: the data of its values ("COM3", ...) and the
// device that stands behind each port number.
struct TPortRegistryResult {
  std::vector<std::string> Data;
  TComPortDevices Devices;

  static TPortRegistryResult From(const TComPortDevices& devices) {
    return {ComPortData(devices), devices};
  }
};

// The connection shell's variables: the port list and the lamp's tick count.
struct TConnectionState {
  TComPortPresence ComPortPresent{};                      // [1..20]
  std::array<int32_t, MaxComPort + 1> ComPortNumbers{};  // [k] = port of item k (from 1)
  bool FirstTick = false;  // the next Timer1 tick sends the first request
  int32_t BlinkCount = 0;  // ticks while connected; odd = lamps lit; never reset
};

struct TModule {
  TSharedState State;
  TPanelState Panels;
  TRampSoakProgram Program;
  TServiceState Service;
  TConnectionState Connection;
  TPortRegistryResult Ports;
  std::unique_ptr<IMessageBoxes> MessageBoxes = std::make_unique<TQtMessageBoxes>();
  std::unique_ptr<IFileDialogs> FileDialogs = std::make_unique<TQtFileDialogs>();
  // The program set's download and upload; the editor is its display once it exists.
  TProgTransfer Transfer{State, Program};

  // The five windows, set as they are created; the program owns them.
  TMainProg* MainProg = nullptr;
  TRMQ1* RMQ1 = nullptr;
  TTUNE* TUNE = nullptr;
  TSECRET* SECRET = nullptr;
  TProg* Prog = nullptr;
};
