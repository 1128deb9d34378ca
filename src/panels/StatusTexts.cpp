/*
 * Turns raw register values into the short texts a channel shows: a message per sensor code, and a
 * program label picked first by display mode, then by run state. Values not listed take the
 * default branch. No state is kept between calls.
 */
#include "panels/StatusTexts.h"

#include "link/RegisterValue.h"

namespace {

std::string TwoDigits(int32_t v) {
  std::string s = std::to_string(v);
  return v < 10 ? "0" + s : s;
}

}  // namespace

std::string SensorCodeText(TRegisterValue v) {
  switch (v) {
    case 0x8001: return "EEPROM ERR";
    case 0x8002: return "No sensor";
    case ChannelNotFoundCode: return "Not found";
    default: return "Unknow ERR";
  }
}

std::string ProgStatusText(const TProgStatusInputs& in) {
  switch (in.DisplayMode) {
    case 1:
      return FormatValue(in.CurrentSV, 1);
    case 2: {
      // Hours come from the minute count, minutes and seconds from the second count: 125 and 7530
      // give 2:05:30.
      const int32_t hours = in.TimeLeftMin / 60;
      const int32_t minutes = (in.TimeLeftSec % 3600) / 60;
      const int32_t seconds = in.TimeLeftSec % 60;
      return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    }
    default: {
      const std::string p = std::to_string(in.Pattern);
      const std::string s = std::to_string(in.Step);
      switch (in.RunState) {
        case 2: return "END-" + p + s;
        case 3: return "HOLD-" + p + s;
        case 5: return "STOP-" + p + s;
        // Pattern 3, step 2 reads " 3 - 02".
        default: return " " + p + " - 0" + s;
      }
    }
  }
}
