// The service settings parser fed arbitrary file text: it must never crash, and what it
// gives must always be usable: two non-empty codes that can be typed, neither beginning the other, and
// four different guard words of 16 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "link/ReadableText.h"
#include "link/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const TServiceSettingsRead read = ParseServiceSettings(text);
  const TServiceSettings& s = read.Settings;
  if (s.TuneOpenCode.empty() || s.TuneCloseCode.empty()) std::abort();
  if (!IsPrintableUtf8(s.TuneOpenCode) || !IsPrintableUtf8(s.TuneCloseCode)) std::abort();
  if (s.TuneCloseCode.starts_with(s.TuneOpenCode) || s.TuneOpenCode.starts_with(s.TuneCloseCode))
    std::abort();
  const int32_t w[] = {s.Words.TuneUnlockWord, s.Words.RestoreDefaultWord,
                       s.Words.ClearAdjustWord, s.Words.SecretResetWord};
  for (int i = 0; i < 4; ++i) {
    if (w[i] < 0 || w[i] > 0xFFFF) std::abort();
    for (int j = i + 1; j < 4; ++j)
      if (w[i] == w[j]) std::abort();
  }
  return 0;
}
