#include "link/CommSettingWord.h"

#include <algorithm>

int32_t TCommSettingWord::Encode(const TCommSettings& s) {
  int32_t word = s.Address * 256;
  if (s.BitLenIndex != 1) word += 128;
  word += s.BaudIndex * 16;
  word += s.ParityIndex * 4;
  word += s.ModBusIndex * 2;
  if (s.StopBitIndex != 1) word += 1;
  return word;
}

TCommSettings TCommSettingWord::Decode(int32_t word) {
  TCommSettings s;
  // Integer division truncates toward zero, so a hand-edited negative word gives
  // address 1 after the clamp; its low bits are read in two's complement.
  s.Address = std::clamp(word / 256, 1, 247);
  s.BitLenIndex = (word & 0x80) ? 0 : 1;
  s.BaudIndex = std::min((word >> 4) & 7, 6);
  s.ParityIndex = std::min((word >> 2) & 3, 2);
  s.ModBusIndex = (word >> 1) & 1;
  s.StopBitIndex = (word & 1) ? 0 : 1;
  return s;
}

void TCommSettingWord::ApplyStopBitRule(TCommSettings& s) {
  const bool eightBits = s.BitLenIndex == 1;
  const bool noParity = s.ParityIndex == 0;
  if (eightBits && !noParity) s.StopBitIndex = 0;
  else if (!eightBits && noParity) s.StopBitIndex = 1;
}
