/*
 * Reads the service file into a full set of settings: each key starts at its delivered value and
 * is replaced only by a value that passes its checks. ReadServiceSettingsFile fetches the text
 * within a size limit, ParseServiceSettings goes through it line by line, and the two Separate
 * functions then undo values that clash with each other. The flags for configured keys link these
 * stages, since they decide which side of a clash gives way. Parsing goes on after a faulty line,
 * so one pass gathers all its faults.
 */
#include "link/ServiceSettings.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "link/FileErrors.h"
#include "link/ReadableText.h"
#include "link/RegularFile.h"

namespace {

// The '\r' lets a file with CRLF line ends read like one with plain line feeds.
constexpr const char* Blanks = " \t\r";

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(Blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

// Decimal or 0x-prefixed hex, nothing else, within 16 bits.
std::optional<int32_t> ParseWord(const std::string& text) {
  std::string digits = text;
  int base = 10;
  // A bare "0x" is too short for this test and then fails as decimal on its 'x'.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits = digits.substr(2);
    base = 16;
  }
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  int32_t value = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * base + d;
    // Tested after each digit, so value is at most 0xFFFF before the next multiplication and
    // cannot overflow. "0x5A5A" runs through 5, 90 and 1445 to 23130.
    if (value > 0xFFFF) return std::nullopt;
  }
  return value;
}

struct TWordKey {
  const char* Name;
  int32_t TGuardWords::*Field;
};

// A key's index here is also its index in the flags that ParseServiceSettings sets and
// SeparateWords reads, so both arrays need the same length.
constexpr std::array<TWordKey, 4> WordKeys = {{
    {"TuneUnlockWord", &TGuardWords::TuneUnlockWord},
    {"RestoreDefaultWord", &TGuardWords::RestoreDefaultWord},
    {"ClearAdjustWord", &TGuardWords::ClearAdjustWord},
    {"SecretResetWord", &TGuardWords::SecretResetWord},
}};

// Two guard words alike would make one command the other's: every pair that meets is
// reported and the configured one of them (the later one when both are) falls back to
// its delivered value, until all four differ. The delivered four differ, so this ends.
void SeparateWords(TGuardWords& words, std::array<bool, 4>& configured,
                   std::vector<std::string>& faults) {
  const TGuardWords delivered;
  for (bool changed = true; changed;) {
    changed = false;
    // Each change ends both loops and starts the search afresh, because the restored word may now
    // meet one already compared.
    for (size_t i = 0; i < WordKeys.size() && !changed; ++i) {
      for (size_t j = i + 1; j < WordKeys.size() && !changed; ++j) {
        if (words.*WordKeys[i].Field != words.*WordKeys[j].Field) continue;
        // With TuneUnlockWord and RestoreDefaultWord both set to 0x00A5, the later one falls back
        // first, to 0x00A5 again. It no longer counts as configured, so the next round sends
        // TuneUnlockWord back to 0x5A5A.
        const size_t back = configured[j] ? j : i;
        faults.push_back(std::string(WordKeys[back].Name) + ": the same word as " +
                         WordKeys[back == j ? i : j].Name);
        words.*WordKeys[back].Field = delivered.*WordKeys[back].Field;
        configured[back] = false;
        changed = true;
      }
    }
  }
}

// The same for the two codes; neither may begin the other either: typing the longer one
// would match the shorter on the way, so the longer could never be typed whole.
void SeparateCodes(TServiceSettings& s, bool openConfigured, bool closeConfigured,
                   std::vector<std::string>& faults) {
  const TServiceSettings delivered;
  for (int round = 0; round < 2; ++round) {
    const bool equal = s.TuneOpenCode == s.TuneCloseCode;
    const bool openFirst = !equal && s.TuneCloseCode.starts_with(s.TuneOpenCode);
    const bool closeFirst = !equal && s.TuneOpenCode.starts_with(s.TuneCloseCode);
    if (!equal && !openFirst && !closeFirst) return;
    // The close code gives way unless only the open code is configured. With open "4711" and close
    // "47110", the close code first falls back to "4711"; the two are then equal, and the open
    // code falls back to "CAL".
    const bool backClose = closeConfigured || !openConfigured;
    const char* key = backClose ? "TuneCloseCode" : "TuneOpenCode";
    faults.push_back(std::string(key) +
                     (equal ? (backClose ? ": the same code as TuneOpenCode"
                                         : ": the same code as TuneCloseCode")
                            : openFirst ? ": TuneOpenCode begins TuneCloseCode, so the close "
                                          "code could never be typed whole"
                                        : ": TuneCloseCode begins TuneOpenCode, so the open "
                                          "code could never be typed whole"));
    if (backClose) {
      s.TuneCloseCode = delivered.TuneCloseCode;
      closeConfigured = false;
    } else {
      s.TuneOpenCode = delivered.TuneOpenCode;
      openConfigured = false;
    }
  }
  // Both delivered again: they fit each other.
  s.TuneOpenCode = delivered.TuneOpenCode;
  s.TuneCloseCode = delivered.TuneCloseCode;
}

}  // namespace

TServiceSettingsRead ParseServiceSettings(const std::string& text) {
  TServiceSettingsRead read;
  TServiceSettings& s = read.Settings;
  std::vector<std::string>& faults = read.Faults;
  std::array<bool, 4> wordSeen{};
  bool openSeen = false, closeSeen = false;
  std::vector<std::string> seen;

  size_t lineNo = 0;
  // The text behind the last line feed counts as a line even when empty; pos then passes
  // text.size() and the loop ends.
  for (size_t pos = 0; pos <= text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trimmed(text.substr(pos, end - pos));
    pos = end + 1;
    ++lineNo;
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;

    // The first '=' splits the line, so a code may itself contain one.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      faults.push_back("line " + std::to_string(lineNo) + ": no \"Key = value\"");
      continue;
    }
    const std::string key = Trimmed(line.substr(0, eq));
    const std::string value = Trimmed(line.substr(eq + 1));
    bool twice = false;
    for (const std::string& k : seen) twice = twice || k == key;
    // Noted before the value is checked, so a second line is a repeat even if the first was
    // malformed.
    seen.push_back(key);

    if (key == "TuneOpenCode" || key == "TuneCloseCode") {
      const bool open = key == "TuneOpenCode";
      std::string& code = open ? s.TuneOpenCode : s.TuneCloseCode;
      bool& configured = open ? openSeen : closeSeen;
      // A repeated key keeps neither value: it returns to the delivered one and no longer counts
      // as configured.
      if (twice) {
        faults.push_back(key + ": given more than once");
        code = open ? DeliveredTuneOpenCode : DeliveredTuneCloseCode;
        configured = false;
      } else if (value.empty()) {
        // On a first mention the code still holds its delivered value, so reporting the fault is
        // enough.
        faults.push_back(key + ": empty");
      } else if (!IsPrintableUtf8(value)) {
        // No keyboard gives such a code: the dialog could never be opened or closed.
        faults.push_back(key + ": holds a control character, a NUL or bytes that are no UTF-8");
      } else {
        code = value;
        configured = true;
      }
      continue;
    }
    bool known = false;
    for (size_t k = 0; k < WordKeys.size(); ++k) {
      if (key != WordKeys[k].Name) continue;
      known = true;
      const TGuardWords delivered;
      if (twice) {
        faults.push_back(key + ": given more than once");
        s.Words.*WordKeys[k].Field = delivered.*WordKeys[k].Field;
        wordSeen[k] = false;
      } else if (auto word = ParseWord(value)) {
        s.Words.*WordKeys[k].Field = *word;
        wordSeen[k] = true;
      } else {
        faults.push_back(key + ": not a number from 0 to 65535 (0xFFFF)");
      }
    }
    if (!known) faults.push_back("\"" + ReadableExcerpt(key) + "\": not a key of this file");
  }
  // Clashes are judged after the last line, since a repeated key may still take back a value set
  // earlier.
  SeparateCodes(s, openSeen, closeSeen, faults);
  SeparateWords(s.Words, wordSeen, faults);
  return read;
}

namespace {

std::string Unreadable(int error) {
  return "every key: the file cannot be read (" + IoMessageFromErrno(error) + ")";
}

}  // namespace

TServiceSettingsRead ReadServiceSettingsFile(const std::string& path) {
  TRegularFile file;
  TServiceSettingsRead read;
  switch (file.Open(path)) {
    case TRegularFile::TOpen::Missing: return read;
    case TRegularFile::TOpen::NotRegular:
      read.Faults.push_back("every key: the file is no regular file");
      return read;
    case TRegularFile::TOpen::Failed:
      read.Faults.push_back(Unreadable(file.Error()));
      return read;
    case TRegularFile::TOpen::Ok: break;
  }
  std::string text;
  // One byte above the limit is asked for: a file of 65536 bytes passes, while a longer one shows
  // as 65537 without being read whole.
  if (!file.ReadUpTo(ServiceSettingsMaxBytes + 1, text)) {
    // Text read before the error is not parsed, so part of a file never sets part of the keys.
    read.Faults.push_back(Unreadable(file.Error()));
    return read;
  }
  if (text.size() > ServiceSettingsMaxBytes) {
    read.Faults.push_back("every key: the file is longer than " +
                          std::to_string(ServiceSettingsMaxBytes / 1024) + " KiB");
    return read;
  }
  return ParseServiceSettings(text);
}

std::string ServiceSettingsPath(const std::string& configFolder) {
  return configFolder + "/" + ServiceSettingsFileName;
}
