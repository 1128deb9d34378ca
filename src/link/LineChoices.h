// The line settings as the port bar and the serial-settings dialog list them. Item i of
// every list is the item index the settings word, the port and the simulator use, so each
// list is spelled here once and every reader takes its items from it.
#pragma once

#include <array>
#include <cstddef>

struct TBaudChoice {
  const char* Item;  // the list's text
  int Bps;           // the line speed it opens
};

inline constexpr TBaudChoice BaudChoices[] = {
    {.Item = "2400bps", .Bps = 2400},     {.Item = "4800bps", .Bps = 4800},
    {.Item = "9600bps", .Bps = 9600},     {.Item = "19200bps", .Bps = 19200},
    {.Item = "38400bps", .Bps = 38400},   {.Item = "57600bps", .Bps = 57600},
    {.Item = "115200bps", .Bps = 115200},
};
inline constexpr int BaudChoiceCount = static_cast<int>(std::size(BaudChoices));

// The baud list's texts, for the controls that show them.
inline constexpr auto BaudItems = [] {
  std::array<const char*, std::size(BaudChoices)> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = BaudChoices[i].Item;
  return items;
}();

// The item of a line speed; -1 when the list does not hold it.
constexpr int BaudIndexOf(int bps) {
  for (int i = 0; i < BaudChoiceCount; ++i)
    if (BaudChoices[i].Bps == bps) return i;
  return -1;
}

inline constexpr const char* ParityItems[] = {"None", "Even", "Odd"};
inline constexpr const char* DataBitItems[] = {"7 bits", "8 bits"};  // 7 + item
inline constexpr const char* StopBitItems[] = {"1 bit", "2 bits"};   // 1 + item
inline constexpr const char* FramingItems[] = {"ASCII", "RTU"};
