// The editor's entries as stored values and cell texts.
#include <gtest/gtest.h>

#include "link/RegisterValue.h"
#include "rampsoak/CellEntry.h"

namespace {

// One typed text and its expected outcome. When stored is false the entry must be refused, and
// value and cell are placeholders that the test does not compare.
struct SetValueCase {
  const char* name;
  const char* text;
  bool stored;
  // In tenths, so 12.3 is held as 123.
  int32_t value;
  const char* cell;
};

class SetValueEntry : public ::testing::TestWithParam<SetValueCase> {};

TEST_P(SetValueEntry, StoresTenthsAndKeepsTheTextAsTyped) {
  const SetValueCase& c = GetParam();
  const auto entry = EnterSetValue(c.text);
  // An assertion rather than an expectation: a mismatch ends the test here, before an empty result
  // could be dereferenced below.
  ASSERT_EQ(entry.has_value(), c.stored);
  if (c.stored) {
    EXPECT_EQ(entry->Value, c.value);
    EXPECT_EQ(entry->CellText, c.cell);
  }
}

// Digits past the first decimal are cut, not rounded: "-1.25" gives -12 and "-1.2". The limits
// apply to the tenths, which must fit a signed 16-bit word: "3276.7" is 32767 and passes, "3276.8"
// would be 32768 and is refused. Case names become test names, so they must be unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetValueEntry,
    ::testing::Values(SetValueCase{"Five", "5", true, 50, "5.0"},
                      SetValueCase{"LeadingZeros", "007", true, 70, "007.0"},
                      SetValueCase{"CutNotRounded", "-1.25", true, -12, "-1.2"},
                      SetValueCase{"PointLast", "12.", true, 120, "12.0"},
                      SetValueCase{"MinusPointFive", "-.5", true, -5, "-.5"},
                      SetValueCase{"LoneMinus", "-", true, 0, "-.0"},
                      SetValueCase{"Empty", "", true, 0, ".0"},
                      SetValueCase{"TwoDecimals", "12.34", true, 123, "12.3"},
                      SetValueCase{"Letter", "1a", false, 0, ""},
                      SetValueCase{"Blank", " 5", false, 0, ""},
                      SetValueCase{"Plus", "+5", false, 0, ""},
                      SetValueCase{"Comma", "1,5", false, 0, ""},
                      SetValueCase{"MinusInside", "1-5", false, 0, ""},
                      SetValueCase{"HighestWord", "3276.7", true, 32767, "3276.7"},
                      SetValueCase{"LowestWord", "-3276.8", true, -32768, "-3276.8"},
                      SetValueCase{"AboveTheWord", "3276.8", false, 0, ""},
                      SetValueCase{"BelowTheWord", "-3276.9", false, 0, ""},
                      SetValueCase{"Beyond32Bits", "99999999999", false, 0, ""},
                      SetValueCase{"FurtherPointsIgnored", "1.2.3", true, 12, "1.2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ConvertCase {
  const char* name;
  const char* text;
  const char* message;
};

// Entries that raise EConvertError, unlike the refused ones above, which return no value.
class SetValueConversion : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(SetValueConversion, EndsWithTheIntegerConversionError) {
  try {
    EnterSetValue(GetParam().text);
    FAIL() << "no conversion error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

// The quoted text is the entry up to one character after its first point, with that point taken
// out: "-..5" is cut to "-..", which leaves "-.".
INSTANTIATE_TEST_SUITE_P(
    Cases, SetValueConversion,
    ::testing::Values(ConvertCase{"TwoPoints", "1..", "'1.' is not a valid integer value"},
                      ConvertCase{"OnlyPoints", "..", "'.' is not a valid integer value"},
                      ConvertCase{"MinusTwoPoints", "-..5", "'-.' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
  const char* name;
  const char* text;
  // The count before the entry, expected back when the text is no 32-bit integer.
  int32_t old;
  int32_t stored;
};

class LoopCountEntry : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopCountEntry, KeepsToZeroTo99) {
  EXPECT_EQ(EnterLoopCount(GetParam().text, GetParam().old), GetParam().stored);
}

// Each old count is 4, so a kept count can't be mistaken for one limited to 0 or 99. "2147483647"
// still converts and is limited to 99, while "2147483648" doesn't and leaves 4. Leading blanks are
// accepted, a trailing one is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoopCountEntry,
    ::testing::Values(LoopCase{"Above99", "150", 4, 99}, LoopCase{"NoInteger", "abc", 4, 4},
                      LoopCase{"Seven", "7", 4, 7}, LoopCase{"LeadingBlanksAndSign", "  +12", 4, 12},
                      LoopCase{"Empty", "", 4, 4}, LoopCase{"TrailingBlank", "7 ", 4, 4},
                      LoopCase{"Negative", "-3", 4, 0}, LoopCase{"Highest32Bits", "2147483647", 4, 99},
                      LoopCase{"Beyond32Bits", "2147483648", 4, 4},
                      LoopCase{"FarBeyond32Bits", "123456789012345", 4, 4},
                      LoopCase{"Lowest32Bits", "-2147483648", 4, 0},
                      LoopCase{"Below32Bits", "-2147483649", 4, 4},
                      LoopCase{"SignOnly", "-", 4, 4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
