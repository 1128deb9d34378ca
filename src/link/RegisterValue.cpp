#include "link/RegisterValue.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whole number of a digit string as the runtime converts it: empty or above
// 2147483647 is a conversion error naming the digit string.
int32_t DigitsToInteger(const std::string& digits) {
  int64_t number = 0;
  bool overflow = digits.empty();
  for (char c : digits) {
    number = number * 10 + (c - '0');
    if (number > INT32_MAX) {
      overflow = true;
      break;
    }
  }
  if (overflow) throw EConvertError("'" + digits + "' is not a valid integer value");
  return static_cast<int32_t>(number);
}

}  // namespace

std::string FormatValue(TRegisterValue value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  // A register holds 16 bits; anything wider is read by its low 16 bits.
  const int32_t word = value & 0xFFFF;
  int32_t magnitude = word >= 0x8000 ? 0x10000 - word : word;
  // Written backwards into one buffer: every reply formats a value per channel.
  char buffer[24];
  char* at = buffer + sizeof buffer;
  int written = 0;
  do {
    if (written == decimals && decimals > 0) *--at = '.';
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++written;
  } while (magnitude > 0 || written <= decimals);
  if (word >= 0x8000) *--at = '-';
  return std::string(at, static_cast<size_t>(buffer + sizeof buffer - at));
}

int32_t ParseValue(const std::string& text, int decimals, bool parseUnsigned) {
  decimals = std::max(decimals, 0);
  if (text.empty()) return InvalidValue;

  size_t pos = text.find_first_not_of(' ');
  if (pos == std::string::npos) return InvalidValue;
  bool negative = false;
  if (text[pos] == '-') {
    negative = true;
    ++pos;
  }
  if (pos >= text.size()) return InvalidValue;

  std::string digits;
  int decimalDigits = 0;
  bool pointSeen = false;
  bool invalid = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      if (pointSeen) ++decimalDigits;
    } else if (c == '.') {
      pointSeen = true;  // a further point changes nothing
    } else {
      invalid = true;
    }
  }
  if (invalid) return InvalidValue;

  // Surplus decimals are cut, never rounded; missing ones are padded.
  if (decimalDigits > decimals) {
    digits.resize(digits.size() - (decimalDigits - decimals));
  } else {
    digits.append(decimals - decimalDigits, '0');
  }

  const int32_t number = DigitsToInteger(digits);
  if (parseUnsigned) return number;

  // A number that does not fit a 16-bit register would otherwise be written
  // as its low 16 bits, a different value from the one typed.
  if (negative) {
    if (number > 0x8000) return InvalidValue;
    return (0x10000 - number) % 0x10000;
  }
  if (number > 0xFFFF) return InvalidValue;
  return number;
}
