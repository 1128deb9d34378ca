// One request frame as the simulated controller received it, for tests to inspect.
#pragma once

#include <cstdint>
#include <string>

#include "link/ModbusCodes.h"

namespace kvxsim {

struct TSimRequest {
  int64_t TimeUs = 0;  // when its last byte arrived
  std::string Raw;     // the frame's bytes as received
  bool Valid = false;  // framing and checksum right
  int Station = -1;    // the fields below are -1 for a frame that could not be decoded
  int Function = -1;
  int Register = -1;
  int Value = -1;          // register count for 03, value for 06
  bool Addressed = false;  // valid and for this station: carried out and answered
  int Exception = 0;       // exception code replied, 0 for none
  bool Replied = false;    // a reply was sent (faults may drop it)

  int64_t TimeMs() const { return TimeUs / 1000; }
  bool IsRead() const { return Function == modbus::ReadHoldingRegisters; }
  bool IsWrite() const { return Function == modbus::WriteSingleRegister; }
};

}  // namespace kvxsim
