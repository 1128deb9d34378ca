// The settings file SETZNW.$$$: one line, the decimal serial-settings word, CR LF. It is
// always opened by its bare name, so it lies in the current directory of the moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/FileErrors.h"

inline constexpr const char* SettingsFileName = "SETZNW.$$$";
// Only this much of the file is read: far more than any number needs, so a huge file, or
// one without a line end, costs no more than this.
inline constexpr size_t MaxSettingsLineBytes = 4096;

// The word on the first line; nullopt when the file does not exist. Throws EFileError
// when it cannot be read (a FIFO, device or directory included: never opened for reading,
// so nothing blocks) and EConvertError (RegisterValue.h) when the line is no whole
// number, an empty file included.
std::optional<int32_t> ReadSettingsFile(const std::string& path = SettingsFileName);

// Replaces the file with the one line "<word>\r\n". The new content is written beside
// the old and renamed over it, so a failure leaves the old content; throws EFileError
// with the message for the system's error ("File access denied" for permissions or a
// read-only file system, "Disk full", "I/O error %d"), whether or not the file existed.
void WriteSettingsFile(int32_t word, const std::string& path = SettingsFileName);

// The whole-number conversion of the first line: optional leading blanks, an optional
// sign, decimal digits, within 32 bits. Throws EConvertError otherwise, quoting the line
// as a readable excerpt (ReadableText.h).
int32_t SettingsLineToInt(const std::string& line);
