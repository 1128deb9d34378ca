// Texts of the status panel: a present value that carries a sensor code, and the set-value
// label of a channel that a ramp/soak program controls.
#pragma once

#include <cstdint>
#include <string>

#include "link/SharedState.h"

// A present value whose top nibble is 8 is a sensor code, not a temperature.
inline bool IsSensorCode(TRegisterValue v) { return (v & 0xF000) == 0x8000; }
// The code a channel that the controller does not have answers with.
constexpr TRegisterValue ChannelNotFoundCode = 0x8003;

// Text of a sensor code 0x8000..0x8FFF.
std::string SensorCodeText(TRegisterValue v);

// What a program-controlled channel's set-value label shows, by the display choice
// (0 pattern and step, 1 set value, 2 time left). Values are the raw registers.
struct TProgStatusInputs {
  int32_t DisplayMode = 0;
  int32_t RunState = 0;
  int32_t Pattern = 0;
  int32_t Step = 0;
  int32_t CurrentSV = 0;
  int32_t TimeLeftMin = 0;
  int32_t TimeLeftSec = 0;
};
std::string ProgStatusText(const TProgStatusInputs& in);
