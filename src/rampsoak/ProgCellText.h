// The texts of the program grid's data cells, as a download, an entry and a file load
// show them.
#pragma once

#include <cstdint>
#include <climits>
#include <string>

// 8: "Prog End"; 9: "Run Stop"; anything else "Pattern " and the number.
std::string LinkText(int32_t link);
// Tenths with one decimal and the sign: 2505 "250.5", -5 "-0.5".
std::string SetValueText(int32_t tenths);
// Minutes as hours (two digits at least), ":" and two-digit minutes: 125 "02:05",
// 6000 "100:00". maxHours caps the hours shown (the file load shows at most 15).
std::string TimeText(int32_t minutes, int32_t maxHours = INT32_MAX);
constexpr int32_t FileTimeMaxHours = 15;
