// What the editor's entries store: the set value typed in tenths, and the loop count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TSetValueEntry {
  int32_t Value = 0;     // tenths
  std::string CellText;  // as typed, completed or cut to one decimal
};

// Digits, "." and a leading "-" only, one decimal kept, cut not rounded ("12.34" gives
// 123 and "12.3"). nullopt when refused: another character, or a value outside the
// controller's 16-bit word (-32768..32767 tenths). Throws EConvertError when the
// collected digits are no integer ("1.." collects "1.").
std::optional<TSetValueEntry> EnterSetValue(const std::string& text);

constexpr int32_t MaxLoopCount = 99;
// A decimal integer with leading blanks and a sign; text that is no 32-bit integer keeps
// old; above 99 gives 99, below 0 gives 0.
int32_t EnterLoopCount(const std::string& text, int32_t old);
