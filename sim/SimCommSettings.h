// The controller's own serial settings taken from a serial-settings word (register 0x4820,
// or the settings file's line): framing, station address, character format and, when the
// line is paced, its speed. Decoded as the program decodes the word, so both sides agree.
#pragma once

#include <cstdint>

#include "link/CommSettingWord.h"
#include "sim/SimController.h"

namespace kvxsim {

// The line speed of a baud index, 0 (2400) to 6 (115200).
int BaudOfIndex(int baudIndex);

// The configuration with the settings of the word in force. RTU always carries eight data
// bits; the pacing speed changes only when the line is paced.
TSimConfig WithCommSettings(TSimConfig config, const TCommSettings& settings);
TSimConfig WithCommSettingWord(TSimConfig config, int32_t word);

}  // namespace kvxsim
