// The 74 read steps of the scan cycle: which registers each step reads and which
// routine takes its reply. Steps 1 and 5 depend on the program-status pass and the
// lock level; steps 57 to 72 are computed from the step number.
#pragma once

#include <cstdint>

#include "link/SharedState.h"

enum class TScanBlock { Monitor, Secret, Param, Tune, Prog, Version };

struct TScanTableEntry {
  int32_t Register = 0;
  int32_t Count = 0;
  TScanBlock Block = TScanBlock::Monitor;
};

// The block a step belongs to, tested in the order reply routing uses.
TScanBlock ScanBlockOf(int32_t step);

// The entry of a step as it stands now ("ch" taken from ChannelCount). A step outside
// 0..73 reads as step 0, so a stray step can never produce an odd request.
TScanTableEntry ScanTableEntry(int32_t step, const TSharedState& state);
