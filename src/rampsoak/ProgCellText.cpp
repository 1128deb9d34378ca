/*
 * Formats program values as grid text with integer arithmetic only, and accepts values beyond the
 * editor's ranges.
 */
#include "rampsoak/ProgCellText.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "forms/ComboItems.h"

namespace {

std::string TwoDigits(int64_t n) {
  std::string s = std::to_string(n);
  // Negative values (only from a file or the line) keep their sign in front.
  if (n >= 0 && n < 10) s = "0" + s;
  return s;
}

}  // namespace

std::string LinkText(int32_t link) {
  if (link >= 0 && link < static_cast<int32_t>(std::size(StepLinkItems)))
    return StepLinkItems[link];
  return "Pattern " + std::to_string(link);
}

std::string SetValueText(int32_t tenths) {
  // Widened first, so -2147483648 has a positive magnitude. The sign is added separately because
  // -5 / 10 is 0 and would lose it.
  const int64_t magnitude = std::llabs(int64_t(tenths));
  return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
         std::to_string(magnitude % 10);
}

std::string TimeText(int32_t minutes, int32_t maxHours) {
  const int64_t hours = std::min<int64_t>(minutes / 60, maxHours);
  return TwoDigits(hours) + ":" + TwoDigits(minutes % 60);
}
