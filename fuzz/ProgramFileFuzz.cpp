// Arbitrary bytes as a ramp/soak program file, read by the streaming tokenizer in chunks
// of a size the input picks. The result must not depend on the chunks, must agree with a
// plain split-and-convert of the same bytes, keep a bad token short, and a loaded
// program must save and load back unchanged.
//
// Input: byte 0 (bit 0: splice the rest into a complete saved file, so that the fuzzer
// reaches full loads within a short input; bits 1-7: chunk size - 1), then, when
// splicing, two bytes of position and one of the bytes replaced; the rest is the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rampsoak/ProgramFile.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

int DigitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  return d < base ? d : -1;
}

// The token rules, read left to right as they are written.
bool PlainToInt(std::string_view t, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  int base = 10;
  if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
    base = 16;
    i += 1;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == t.size()) return false;
  uint64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    const int d = DigitValue(t[i], base);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    if (magnitude > 0x100000000ULL) magnitude = 0x100000000ULL;
  }
  if (magnitude > (negative ? 0x80000000ULL : 0x7FFFFFFFULL)) return false;
  value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
  return true;
}

TProgFileContent Sample() {
  TProgFileContent c;
  c.StartPattern = 2;
  for (int i = 0; i < 8; ++i) {
    c.Program.ProgStepMax[i] = i;
    c.Program.ProgLoopCount[i] = i * 3;
    c.Program.ProgLinkPattern[i] = (i + 1) % 10;
  }
  for (int k = 0; k < 64; ++k) {
    c.Program.ProgSV[k] = k * 101 - 3000;
    c.Program.ProgTime[k] = k * 7;
  }
  return c;
}

bool Same(const TProgFileRead& a, const TProgFileRead& b) {
  return a.Result == b.Result && a.Count == b.Count && a.BadToken == b.BadToken &&
         a.Content.StartPattern == b.Content.StartPattern && a.Content.Program == b.Content.Program;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool splice = (data[0] & 1) != 0;
  const size_t chunk = (data[0] >> 1) + 1;
  std::string bytes;
  if (splice) {
    if (size < 4) return 0;
    static const std::string base = FormatProgFile(Sample());
    const size_t at = (static_cast<size_t>(data[1]) << 8 | data[2]) % (base.size() + 1);
    const size_t replaced = std::min<size_t>(data[3], base.size() - at);
    bytes = base.substr(0, at) + std::string(reinterpret_cast<const char*>(data + 4), size - 4) +
            base.substr(at + replaced);
  } else {
    bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  }

  std::vector<int> percents;
  const TProgFileRead whole = ParseProgFile(bytes, [&](int p) { percents.push_back(p); });
  TProgFileParser pieces;
  for (size_t i = 0; i < bytes.size(); i += chunk) {
    pieces.Feed(bytes.data() + i, std::min(chunk, bytes.size() - i));
  }
  Require(Same(whole, pieces.Finish()));

  // The same bytes split and converted plainly.
  std::vector<int32_t> values;
  bool bad = false;
  std::string badToken;
  size_t i = 0;
  while (i < bytes.size() && !bad) {
    while (i < bytes.size() && IsSeparator(bytes[i])) ++i;
    const size_t begin = i;
    while (i < bytes.size() && !IsSeparator(bytes[i])) ++i;
    if (i == begin) break;
    const std::string_view token(bytes.data() + begin, i - begin);
    int32_t v = 0;
    const bool integer = PlainToInt(token, v);
    int32_t one = 0;
    Require(ProgFileTokenToInt(std::string(token), one) == integer);
    if (!integer) {
      bad = true;
      badToken = std::string(token.substr(0, TProgFileParser::KeptTokenBytes));
    } else {
      Require(one == v);
      values.push_back(v);
    }
  }
  Require(whole.Count == static_cast<long long>(values.size()));
  Require(percents.size() == std::min<size_t>(values.size(), ProgFileValues));
  for (size_t k = 0; k < percents.size(); ++k) Require(percents[k] == static_cast<int>((k + 1) * 100 / 153));
  if (bad) {
    Require(whole.Result == TProgFileRead::TResult::ConvertError);
    Require(whole.BadToken == badToken);
    return 0;
  }
  Require(whole.BadToken.empty());
  if (values.size() != ProgFileValues) {
    Require(whole.Result == TProgFileRead::TResult::LengthError);
    Require(whole.Content.Program == TRampSoakProgram{});
    return 0;
  }
  Require(whole.Result == TProgFileRead::TResult::Loaded);
  Require(whole.Content.StartPattern == values[0]);
  Require(whole.Content.Program.ProgStepMax[7] == values[8]);
  Require(whole.Content.Program.ProgLinkPattern[0] == values[17]);
  Require(whole.Content.Program.ProgSV[0] == values[25]);
  Require(whole.Content.Program.ProgTime[63] == values[152]);
  const TProgFileRead again = ParseProgFile(FormatProgFile(whole.Content));
  Require(again.Result == TProgFileRead::TResult::Loaded);
  Require(again.Content.StartPattern == whole.Content.StartPattern);
  Require(again.Content.Program == whole.Content.Program);
  return 0;
}
