/*
 * Converts between 16-bit register values and hex text, with no error result in either direction.
 */
#include "service/HexText.h"

#include <algorithm>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

std::string WordToHexStr(uint32_t value) {
  std::string text;
  for (int i = 0; i < 4; ++i) {
    // Takes the lowest digit and puts it in front: 0x1A2F grows as F, 2F, A2F, 1A2F.
    text.insert(text.begin(), HexDigits[value & 15]);
    value >>= 4;
  }
  return text;
}

int32_t HexStrToWord(const std::string& text) {
  int32_t value = 0;
  const size_t n = std::min<size_t>(text.size(), 4);
  // "1G" gives 1 * 16 + 0 = 16.
  for (size_t i = 0; i < n; ++i) value = value * 16 + DigitValue(text[i]);
  return value;
}
