// Registers as four hex digits: the output inversion mask of the calibration dialog.
#pragma once

#include <cstdint>
#include <string>

// Four upper-case hex digits, most significant first; bits above the low 16 do not show.
std::string WordToHexStr(uint32_t value);

// The first four characters as hex digits, most significant first: 0-9, A-F and a-f give
// their values, any other character counts as 0, characters after the fourth are
// ignored. A shorter text holds the low digits ("ff" gives 0x00FF), as a person means
// it. Never fails: 0 to 65535.
int32_t HexStrToWord(const std::string& text);
