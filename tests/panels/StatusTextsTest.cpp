// Texts of the status panel that need no window: sensor codes and program status.
#include <gtest/gtest.h>

#include "panels/StatusTexts.h"

namespace {

struct TSensorCase {
  int32_t Value;
  bool IsCode;
  const char* Text;
};

TEST(SensorCodeText, CodesAndTheirNeighbours) {
  const TSensorCase cases[] = {
      {0x8001, true, "EEPROM ERR"}, {0x8002, true, "No sensor"},  {0x8003, true, "Not found"},
      {0x8000, true, "Unknow ERR"}, {0x8004, true, "Unknow ERR"}, {0x8FFF, true, "Unknow ERR"},
      {0x9000, false, nullptr},     {0x7FFF, false, nullptr},     {4000, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(IsSensorCode(c.Value), c.IsCode);
    if (c.IsCode) {
      EXPECT_EQ(SensorCodeText(c.Value), c.Text);
    }
  }
}

struct TProgCase {
  TProgStatusInputs In;
  const char* Text;
};

TEST(ProgStatusText, ByDisplayModeAndRunState) {
  // Mode, run state, pattern, step, set value, minutes left, seconds left.
  const TProgCase cases[] = {
      {{0, 2, 3, 4, 0, 0, 0}, "END-34"},
      {{0, 1, 3, 4, 0, 0, 0}, " 3 - 04"},
      {{0, 0, 3, 4, 0, 0, 0}, " 3 - 04"},
      {{0, 1, 0, 7, 0, 0, 0}, " 0 - 07"},
      {{0, 3, 0, 7, 0, 0, 0}, "HOLD-07"},
      {{0, 5, 1, 2, 0, 0, 0}, "STOP-12"},
      {{1, 1, 0, 0, 2500, 0, 0}, "250.0"},
      {{1, 1, 0, 0, 65535, 0, 0}, "-0.1"},
      {{2, 1, 0, 0, 0, 125, 7509}, "2:05:09"},
      {{2, 1, 0, 0, 0, 0, 59}, "0:00:59"},
      // Hours come from the minutes register, minutes and seconds from the seconds one.
      {{2, 1, 0, 0, 0, 61, 3600 + 600 + 5}, "1:10:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ProgStatusText(c.In), c.Text);
  }
}

}  // namespace
