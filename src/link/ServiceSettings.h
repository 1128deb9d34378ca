// The service settings: the two access codes of the calibration dialog and the
// controller's four guard words, kept in the file "service.conf" of the configuration
// folder, one "Key = value" a line:
//
//   TuneOpenCode = ...        typed whole into the password box, opens the dialog
//   TuneCloseCode = ...       typed whole into the password box, closes it
//   TuneUnlockWord = 0x5A5A   written to 0x47F1 ahead of every calibration write
//   RestoreDefaultWord = 0x00A5, ClearAdjustWord = 0x005A, SecretResetWord = 0x00C3
//
// Words are decimal or 0x-prefixed hex, 0 to 65535. Blank lines, lines starting with
// "#" or ";" and section lines ("[service]") are ignored. A missing file or key means
// the delivered value; a malformed one is reported (by key, never by value) and its
// delivered value used. A code holding a control character, a NUL or bytes that are no
// UTF-8 is malformed: it could never be typed. The codes are compared exactly, letter
// case and blanks inside included; blanks around a value do not count.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "link/GuardWords.h"

inline constexpr const char* ServiceSettingsFileName = "service.conf";
constexpr size_t ServiceSettingsMaxBytes = 64 * 1024;

inline constexpr const char* DeliveredTuneOpenCode = "CAL";
inline constexpr const char* DeliveredTuneCloseCode = "4711";

struct TServiceSettings {
  std::string TuneOpenCode = DeliveredTuneOpenCode;
  std::string TuneCloseCode = DeliveredTuneCloseCode;
  TGuardWords Words;
};

struct TServiceSettingsRead {
  TServiceSettings Settings;
  std::vector<std::string> Faults;  // one line each: the key and what is wrong with it
};

TServiceSettingsRead ParseServiceSettings(const std::string& text);

// The file at path: missing gives the delivered values without a fault; a file that is
// no regular file, cannot be read or is longer than ServiceSettingsMaxBytes gives the
// delivered values and one fault. Never blocks.
TServiceSettingsRead ReadServiceSettingsFile(const std::string& path);

// The file in the configuration folder (folder + "/" + ServiceSettingsFileName).
std::string ServiceSettingsPath(const std::string& configFolder);
