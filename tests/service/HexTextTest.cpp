/*
 * Checks the two conversions between a 16-bit word and its hex text, each against a table of edge
 * cases and then one against the other over the whole range 0 to 65535.
 */
#include <gtest/gtest.h>

#include <string>

#include "service/HexText.h"

namespace {

struct WordRow {
  const char* name;
  uint32_t value;
  const char* text;
};

TEST(HexText, WordToHexStrGivesFourUpperCaseDigits) {
  const WordRow rows[] = {
      {"zero", 0, "0000"},         {"mixed", 6699, "1A2B"},     {"all", 65535, "FFFF"},
      {"low byte", 255, "00FF"},   {"high bits cut", 0x12345, "2345"},
      {"sign bit", 0x8000, "8000"}, {"above 32 bits' half", 0xFFFFFFFFu, "FFFF"},
  };
  for (const WordRow& r : rows) EXPECT_EQ(WordToHexStr(r.value), r.text) << r.name;
}

struct TextRow {
  const char* name;
  const char* text;
  int32_t value;
};

// A character that is no hex digit keeps its place as a 0 digit, so "12G4" gives 0x1204 and not
// 0x124.
TEST(HexText, HexStrToWordReadsAtMostFourCharacters) {
  const TextRow rows[] = {
      {"upper case", "1A2B", 6699},
      {"lower case", "ff00", 65280},
      {"non-hex counts 0", "12G4", 0x1204},
      {"fifth ignored", "00FF9", 255},
      {"two: low digits", "ff", 255},
      {"one: low digit", "1", 1},
      {"three", "abc", 0x0ABC},
      {"empty", "", 0},
      {"blank counts 0", " 1 2", 0x0102},
      {"sign counts 0", "-1", 0x0001},
      {"all", "FFFF", 65535},
      {"long text", "FFFFFFFF", 65535},
  };
  for (const TextRow& r : rows) EXPECT_EQ(HexStrToWord(r.text), r.value) << r.name;
}

TEST(HexText, EveryWordSurvivesTheRoundTrip) {
  // The counter is wider than the word; a 16-bit one would wrap from 0xFFFF to 0 and the loop
  // would not end.
  for (uint32_t v = 0; v <= 0xFFFF; ++v) {
    const std::string text = WordToHexStr(v);
    ASSERT_EQ(text.size(), 4u);
    ASSERT_EQ(HexStrToWord(text), static_cast<int32_t>(v)) << text;
  }
}

}  // namespace
