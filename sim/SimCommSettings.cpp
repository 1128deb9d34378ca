/*
 * Translates the indices of a settings word into a copy of the configuration, so fields that the
 * word does not carry keep their values.
 */
#include "sim/SimCommSettings.h"

#include <algorithm>

#include "link/LineChoices.h"

namespace kvxsim {

int BaudOfIndex(int baudIndex) {
  // An index out of range takes the nearest end of the table: -1 gives 2400.
  return BaudChoices[std::clamp(baudIndex, 0, BaudChoiceCount - 1)].Bps;
}

TSimConfig WithCommSettings(TSimConfig config, const TCommSettings& s) {
  config.Address = s.Address;
  config.Ascii = s.ModBusIndex == 0;
  const int dataBits = (config.Ascii && s.BitLenIndex == 0) ? 7 : 8;
  config.BitsPerChar =
      TSimConfig::BitsPerCharFor(dataBits, s.ParityIndex != 0, s.StopBitIndex == 0 ? 1 : 2);
  // A PaceBaud of 0 means no pacing and stays 0.
  if (config.PaceBaud > 0) config.PaceBaud = BaudOfIndex(s.BaudIndex);
  return config;
}

TSimConfig WithCommSettingWord(TSimConfig config, int32_t word) {
  return WithCommSettings(config, TCommSettingWord::Decode(word));
}

}  // namespace kvxsim
