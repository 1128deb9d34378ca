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

// Values from 0x8000 up read as negative (16-bit two's complement); never fails.
std::string FormatValue(TRegisterValue value, int decimals);
// Text to register value; '.' is the decimal point, surplus decimals are cut.
// InvalidValue for text that is no number or a number that does not fit 16 bits
// (above 65535, or below -32768); throws EConvertError for an empty digit string or a
// number above 2147483647. parseUnsigned returns the plain number (lock password and
// lock codes), a minus sign ignored.
int32_t ParseValue(const std::string& text, int decimals, bool parseUnsigned = false);
