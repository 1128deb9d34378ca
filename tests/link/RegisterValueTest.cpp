/*
 * Checks the two conversions between a raw register value and its decimal text, FormatValue and
 * ParseValue. Tables drive three parameterised suites: formatting, parsing with an integer result,
 * and parsing that must throw EConvertError. A final test sends each 16-bit value through both
 * functions at 0, 1 and 2 decimals, so a change to one that the other does not follow shows up
 * there.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/RegisterValue.h"

namespace {

struct FormatCase {
  TRegisterValue value;
  int decimals;
  const char* text;
};

// The low 16 bits are read as a signed number and decimals sets the point: 40000 becomes 40000 -
// 65536 = -25536, shown as -2553.6 with one decimal. Higher bits are dropped, so 0x12345 gives
// 0x2345 = 9029.
const FormatCase kFormatCases[] = {
    {13000, 1, "1300.0"}, {65535, 1, "-0.1"},  {100, 2, "1.00"},     {5, 2, "0.05"},
    {0, 1, "0.0"},        {32767, 1, "3276.7"}, {32768, 0, "-32768"}, {65526, 1, "-1.0"},
    {40000, 1, "-2553.6"}, {260, 0, "260"},     {0, 0, "0"},          {0, 2, "0.00"},
    {32768, 1, "-3276.8"}, {32768, 2, "-327.68"}, {65535, 2, "-0.01"}, {65535, 0, "-1"},
    {32768, 9, "-0.000032768"}, {12345, 12, "0.000012345"}, {0x12345, 0, "9029"},
};

class FormatValueTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTest, Text) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatValue(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatValueTest, ::testing::ValuesIn(kFormatCases));

struct ParseCase {
  const char* text;
  int decimals;
  bool parseUnsigned;
  int32_t result;
};

// Digits beyond decimals are cut, not rounded, and missing ones are filled with zeros: 25.09 gives
// 250 and, with two decimals, 1 gives 100. Negative results are stored as 16-bit two's complement,
// so -1.0 gives 65536 - 10 = 65526. With parseUnsigned the 16-bit limit does not apply and the
// sign is dropped, so -5 gives 5.
const ParseCase kParseCases[] = {
    {"250.0", 1, false, 2500},
    {"250", 1, false, 2500},
    {"25.09", 1, false, 250},
    {"-1.0", 1, false, 65526},
    {"-200.0", 1, false, 63536},
    {"1300.0", 1, false, 13000},
    {"  12", 0, false, 12},
    {"00012", 0, false, 12},
    {"1.5", 0, false, 1},
    {"1", 2, false, 100},
    {"1.2.3", 1, false, 12},
    {"-0", 0, false, 0},
    {"-32768", 0, false, 32768},
    // A number that does not fit 16 bits is refused rather than cut to its low bits.
    {"70000", 0, false, InvalidValue},
    {"6553.6", 1, false, InvalidValue},
    {"99999", 1, false, InvalidValue},
    {"2147483647", 0, false, InvalidValue},
    {"12a", 0, false, InvalidValue},
    {"12 ", 0, false, InvalidValue},
    {"- 5", 0, false, InvalidValue},
    {"+5", 0, false, InvalidValue},
    {"1,5", 1, false, InvalidValue},
    {"2500000", 0, true, 2500000},
    {"-5", 0, true, 5},
    {"2147483647", 0, true, 2147483647},
    // The 16-bit boundaries.
    {"65535", 0, false, 65535},
    {"65536", 0, false, InvalidValue},
    {"-32768", 0, false, 0x8000},
    {"-32769", 0, false, InvalidValue},
    {"6553.5", 1, false, 65535},
    {"-3276.8", 1, false, 0x8000},
    {"-3276.9", 1, false, InvalidValue},
    // Edge cases of the scan.
    {".", 1, false, 0},
    {"-.", 1, false, 0},
    {"0.05", 1, false, 0},
    {"25.06", 1, false, 250},
    {"6553.59", 1, false, 65535},  // cut, so it stays in range
    {"", 0, false, InvalidValue},
    {"-", 0, false, InvalidValue},
    {"   ", 0, false, InvalidValue},
    {"--5", 0, false, InvalidValue},
    {"  -5", 0, false, 65531},
    {"-5.0", 1, false, 65486},
};

class ParseValueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValueTest, Result) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseValue(c.text, c.decimals, c.parseUnsigned), c.result)
      << '"' << c.text << "\" decimals " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseValueTest, ::testing::ValuesIn(kParseCases));

struct ConvertErrorCase {
  const char* text;
  int decimals;
  bool parseUnsigned;
  const char* message;
};

// The digit string built from these inputs cannot become a 32-bit signed integer, so the outcome
// is an exception and not InvalidValue. 214748364.8 with one decimal builds 2147483648, one above
// the limit.
const ConvertErrorCase kConvertErrors[] = {
    {".", 0, false, "'' is not a valid integer value"},
    {"-.", 0, false, "'' is not a valid integer value"},
    {".5", 0, false, "'' is not a valid integer value"},
    {"2147483648", 0, false, "'2147483648' is not a valid integer value"},
    {"2147483648", 0, true, "'2147483648' is not a valid integer value"},
    {"214748364.8", 1, false, "'2147483648' is not a valid integer value"},
    {"99999999999999999999", 0, true, "'99999999999999999999' is not a valid integer value"},
};

class ParseValueErrorTest : public ::testing::TestWithParam<ConvertErrorCase> {};

TEST_P(ParseValueErrorTest, ConversionErrorNamesDigitString) {
  const ConvertErrorCase& c = GetParam();
  try {
    ParseValue(c.text, c.decimals, c.parseUnsigned);
    FAIL() << "no conversion error for \"" << c.text << '"';
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ParseValueErrorTest, ::testing::ValuesIn(kConvertErrors));

TEST(RegisterValueRoundTripTest, FormatThenParseGivesSameValue) {
  for (int decimals = 0; decimals <= 2; ++decimals) {
    int mismatches = 0;
    // v must be wider than 16 bits, or it would wrap from 0xFFFF to 0 and the loop would never
    // end.
    for (TRegisterValue v = 0; v <= 0xFFFF; ++v) {
      const std::string text = FormatValue(v, decimals);
      // The counter goes up only on a mismatch; the first five per decimals setting are printed
      // and the rest only counted.
      if (ParseValue(text, decimals) != v && ++mismatches <= 5) {
        ADD_FAILURE() << v << " -> \"" << text << "\" decimals " << decimals;
      }
    }
    EXPECT_EQ(mismatches, 0) << "decimals " << decimals;
  }
}

}  // namespace
