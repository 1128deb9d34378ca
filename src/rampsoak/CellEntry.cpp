/*
 * Turns the editor's typed text into stored numbers: a set value into tenths plus the text for its
 * cell, a loop count into 0..99. Both entries parse by hand into 64-bit integers, so an overlong
 * number is caught before it is narrowed to 32 bits.
 */
#include "rampsoak/CellEntry.h"

#include <algorithm>
#include <cstdint>

#include "link/RegisterValue.h"

namespace {

constexpr int64_t MinSetValue = -32768, MaxSetValue = 32767;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<TSetValueEntry> EnterSetValue(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (!IsDigit(c) && c != '.' && !(c == '-' && i == 0)) return std::nullopt;
  }

  std::string digits, cell;
  const size_t point = s.find('.');
  if (point == std::string::npos) {
    // "12" gives digits "120" and cell "12.0"; empty text still gives "0", so digits[0] below
    // exists.
    digits = s + "0";
    cell = s + ".0";
  } else {
    const char tenths = point + 1 < s.size() ? s[point + 1] : '0';
    digits = s.substr(0, point) + tenths;
    cell = s.substr(0, point + 1) + tenths;
  }

  // The digits as an integer: a sign, then digits only.
  size_t i = digits[0] == '-' ? 1 : 0;
  bool integer = i < digits.size();
  int64_t magnitude = 0;
  bool beyond = false;
  for (; i < digits.size() && integer; ++i) {
    if (!IsDigit(digits[i])) {
      integer = false;
    } else if (!beyond) {
      magnitude = magnitude * 10 + (digits[i] - '0');
      // The limit is 32768, so "-3276.8" still fits. Once past it the sum stops growing, but the
      // remaining characters are still checked.
      beyond = magnitude > -MinSetValue;
    }
  }
  if (!integer) throw EConvertError("'" + digits + "' is not a valid integer value");
  const int64_t value = digits[0] == '-' ? -magnitude : magnitude;
  if (beyond || value < MinSetValue || value > MaxSetValue) return std::nullopt;
  return TSetValueEntry{int32_t(value), cell};
}

int32_t EnterLoopCount(const std::string& text, int32_t old) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size()) return old;
  // A number beyond the 32-bit range is no integer either.
  constexpr int64_t Beyond32Bits = int64_t(INT32_MAX) + 2;
  int64_t n = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return old;
    // The cap, 2147483649, fails the range check below with either sign, and ten times it still
    // fits 64 bits.
    n = std::min(n * 10 + (text[i] - '0'), Beyond32Bits);
  }
  if (negative) n = -n;
  if (n > INT32_MAX || n < INT32_MIN) return old;
  if (n > MaxLoopCount) return MaxLoopCount;
  if (n < 0) return 0;
  return int32_t(n);
}
