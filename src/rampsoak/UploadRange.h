// Whether the program set fits the controller's 16-bit words before "Write" sends any of
// it: a set value goes as a signed word, every other value as an unsigned one.
#pragma once

#include <optional>
#include <string>

#include "rampsoak/RampSoakProgram.h"

struct TUnfitValue {
  int Pattern = 0;
  int Row = 0;            // the grid row of the value
  std::string ValueText;  // a set value with its one decimal, the rest in decimal
};

// The first value, in upload order, that its word cannot carry.
std::optional<TUnfitValue> FirstUnfitValue(const TRampSoakProgram& program);

// "Pattern 1, Set Value 0: 7000.0 does not fit the controller".
std::string UnfitValueMessage(const TUnfitValue& unfit);
