// Register values as decimal text with a fixed number of decimals.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "link/SharedState.h"

constexpr int32_t InvalidValue = -9999;

// The runtime's integer conversion error: "'%s' is not a valid integer value".
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string FormatValue(TRegisterValue value, int decimals);
// Text to register value; InvalidValue for text that is no number; throws EConvertError.
// parseUnsigned returns the plain number (lock password and lock codes).
int32_t ParseValue(const std::string& text, int decimals, bool parseUnsigned = false);
