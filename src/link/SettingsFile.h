// The settings file SETZNW.$$$: one line, the decimal serial-settings word, CR LF. It is
// always opened by its bare name, so it lies in the current directory of the moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/FileErrors.h"

inline constexpr const char* SettingsFileName = "SETZNW.$$$";


// The word on the first line; nullopt when the file does not exist. Throws EFileError
// when it cannot be read and EConvertError (RegisterValue.h) when the line is no whole
// number, an empty file included.
std::optional<int32_t> ReadSettingsFile(const std::string& path = SettingsFileName);

// Replaces the file with the one line "<word>\r\n". The new content is written beside
// the old and renamed over it, so a failure leaves the old content; throws EFileError.
void WriteSettingsFile(int32_t word, const std::string& path = SettingsFileName);

// The whole-number conversion of the first line: optional leading blanks, an optional
// sign, decimal digits, within 32 bits. Throws EConvertError otherwise.
int32_t SettingsLineToInt(const std::string& line);
