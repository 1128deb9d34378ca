// The controller's serial-settings word (register 0x4820), as the dialog's six choices.
// Plain logic: the dialog and the settings file use it; no window, no file.
#pragma once

#include <cstdint>

// Item indices of the six choices, in the order of the dialog's lists.
struct TCommSettings {
  int Address = 1;     // 1..247
  int BaudIndex = 2;   // item of BaudChoices (link/LineChoices.h): 9600
  int ParityIndex = 1;  // None, Even, Odd
  int BitLenIndex = 0;  // "7 bits", "8 bits"
  int StopBitIndex = 0;  // "1 bit", "2 bits"
  int ModBusIndex = 0;  // ASCII, RTU

  bool operator==(const TCommSettings&) const = default;
};

constexpr int32_t FactoryCommSettingWord = 421;  // address 1, 7E1, 9600, ASCII

class TCommSettingWord {
 public:
  // Bits 15-8 address, 7 seven data bits, 6-4 baud, 3-2 parity, 1 RTU, 0 one stop bit.
  static int32_t Encode(const TCommSettings& s);

  // The choices a word read back from the settings file gives: the address brought into
  // 1..247, baud value 7 and parity value 3 taken as the last item. The data bits are
  // bit 7 as it stands; the dialog's RTU rule overrides it when the choices are applied.
  static TCommSettings Decode(int32_t word);

  static TCommSettings Factory() { return TCommSettings{}; }

  // The stop-bit correction made by OK: 8 bits with parity -> one stop bit; 7 bits
  // without parity -> two stop bits; any other combination keeps the choice.
  static void ApplyStopBitRule(TCommSettings& s);
};
