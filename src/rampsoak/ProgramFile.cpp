/*
 * Turns the program set into the text of a program file and back. Saving lays the values out in
 * one fixed order and hands the finished text over in a single call. Loading feeds chunks to
 * TProgFileParser, which splits them at separators and passes each other byte to TProgFileToken, a
 * small state machine that builds one number. Finish then decides the result, and only an exact
 * count of good values is turned into a program set.
 */
#include "rampsoak/ProgramFile.h"

#include <algorithm>

#include "link/RegularFile.h"
#include "link/ReplaceFile.h"

namespace {

constexpr size_t ReadChunkBytes = 64 * 1024;
// One more than 2^31, the largest magnitude a negative value may have. A magnitude held at this
// cap fails both limits in Value, and another digit on top of it cannot overflow 64 bits.
constexpr uint64_t Above32Bits = 0x80000001ULL;

bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The 153 values in file order.
void ToValues(const TProgFileContent& content, int32_t (&values)[ProgFileValues]) {
  const TRampSoakProgram& p = content.Program;
  int i = 0;
  values[i++] = content.StartPattern;
  for (int32_t v : p.ProgStepMax) values[i++] = v;
  for (int32_t v : p.ProgLoopCount) values[i++] = v;
  for (int32_t v : p.ProgLinkPattern) values[i++] = v;
  for (int32_t v : p.ProgSV) values[i++] = v;
  for (int32_t v : p.ProgTime) values[i++] = v;
}

// Must take the fields in the same order as ToValues: set values at 25 to 88, times at 89 to 152.
TProgFileContent FromValues(const int32_t (&values)[ProgFileValues]) {
  TProgFileContent content;
  TRampSoakProgram& p = content.Program;
  int i = 0;
  content.StartPattern = values[i++];
  for (int32_t& v : p.ProgStepMax) v = values[i++];
  for (int32_t& v : p.ProgLoopCount) v = values[i++];
  for (int32_t& v : p.ProgLinkPattern) v = values[i++];
  for (int32_t& v : p.ProgSV) v = values[i++];
  for (int32_t& v : p.ProgTime) v = values[i++];
  return content;
}

// Lines 2 to 20 hold eight values each.
constexpr int ValuesPerLine = 8;

}  // namespace

std::string FormatProgFile(const TProgFileContent& content) {
  int32_t values[ProgFileValues];
  ToValues(content, values);
  std::string text = std::to_string(values[0]) + "\r\n";
  for (int i = 1; i < ProgFileValues; ++i) {
    text += std::to_string(values[i]) + "  ";
    // Value 0 has its own line, so breaks fall after 8, 16 and so on up to 152, which also ends
    // the last line.
    if (i % ValuesPerLine == 0) text += "\r\n";
  }
  return text;
}

void WriteProgFile(const std::string& path, const TProgFileContent& content,
                   const TProgFileProgress& progress) {
  ReplaceFile(path, FormatProgFile(content));
  // The whole text goes to the disk in one write: the values count as written with it.
  if (progress) {
    // Runs from 2 * 100 / 153 = 1 to 100, and not at all if ReplaceFile throws.
    for (int i = 1; i < ProgFileValues; ++i) progress((i + 1) * 100 / ProgFileValues);
  }
}

bool ProgFileTokenToInt(const std::string& token, int32_t& value) {
  TProgFileToken converter;
  for (char c : token) {
    // A separator would split the text into two tokens in a file, so it is refused here.
    if (IsSeparator(c)) return false;
    converter.Take(c);
  }
  return converter.Value(value);
}

// A token is an optional "+" or "-", then decimal digits, or hex digits behind "$", "x"
// or "0x" (either case). The sign goes with hex as with decimal ("-$10" is -16), and
// hex is a magnitude like decimal, so "$FFFFFFFF" is beyond the range, not -1.
void TProgFileToken::Take(char c) {
  const int hex = HexDigit(c);
  const bool digit = c >= '0' && c <= '9';
  const bool hexMark = c == '$' || c == 'x' || c == 'X';
  switch (state_) {
    case TState::Empty:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        state_ = TState::Sign;
        return;
      }
      // A first character that is no sign is treated like one after a sign; a second sign, as in
      // "+-5", ends in Bad.
      [[fallthrough]];
    case TState::Sign:
      if (c == '0') {
        state_ = TState::Zero;
      } else if (digit) {
        magnitude_ = static_cast<uint64_t>(hex);
        state_ = TState::Decimal;
      } else {
        state_ = hexMark ? TState::HexStart : TState::Bad;
      }
      return;
    // A leading zero may be the whole number, the start of "0x" or the first of more decimal
    // digits, as in "007".
    case TState::Zero:
      if (digit) {
        magnitude_ = static_cast<uint64_t>(hex);
        state_ = TState::Decimal;
      } else {
        state_ = (c == 'x' || c == 'X') ? TState::HexStart : TState::Bad;
      }
      return;
    case TState::Decimal:
      if (!digit) {
        state_ = TState::Bad;
      } else {
        magnitude_ = std::min<uint64_t>(magnitude_ * 10 + static_cast<uint64_t>(hex), Above32Bits);
      }
      return;
    // Both states take digits alike, but Value accepts only Hex, so a bare "$" is no number.
    case TState::HexStart:
    case TState::Hex:
      if (hex < 0) {
        state_ = TState::Bad;
      } else {
        magnitude_ = std::min<uint64_t>(magnitude_ * 16 + static_cast<uint64_t>(hex), Above32Bits);
        state_ = TState::Hex;
      }
      return;
    case TState::Bad:
      return;
  }
}

bool TProgFileToken::Value(int32_t& value) const {
  // The negative side reaches one further: -2147483648 fits, 2147483648 does not.
  const uint64_t limit = negative_ ? 0x80000000ULL : 0x7FFFFFFFULL;
  const bool complete = state_ == TState::Zero || state_ == TState::Decimal || state_ == TState::Hex;
  if (!complete || magnitude_ > limit) return false;
  // Negated in 64 bits, because 2147483648 has no positive 32-bit form.
  value = static_cast<int32_t>(negative_ ? -static_cast<int64_t>(magnitude_)
                                         : static_cast<int64_t>(magnitude_));
  return true;
}

TProgFileParser::TProgFileParser(TProgFileProgress progress) : progress_(std::move(progress)) {}

// The token outlives the call, so "12" at the end of one piece and "34 " at the start of the next
// give 1234.
void TProgFileParser::Feed(const char* data, size_t size) {
  for (size_t i = 0; i < size && !stopped_; ++i) {
    const char c = data[i];
    if (IsSeparator(c)) {
      // A run of separators meets an empty token and adds no value.
      if (!token_.Empty()) EndToken();
    } else {
      token_.Take(c);
      if (tokenText_.size() < KeptTokenBytes) tokenText_ += c;
    }
  }
}

void TProgFileParser::EndToken() {
  int32_t value = 0;
  if (!token_.Value(value)) {
    // The token text is left in place here, since Finish reports it as BadToken.
    stopped_ = true;
    return;
  }
  // Values beyond the 153rd are still converted and counted but not stored, so 154 values reach
  // 100 percent and yet give a length error.
  if (count_ < ProgFileValues) {
    values_[count_] = value;
    if (progress_) progress_(static_cast<int>((count_ + 1) * 100 / ProgFileValues));
  }
  ++count_;
  token_.Clear();
  tokenText_.clear();
}

TProgFileRead TProgFileParser::Finish() {
  // Comes before the result is chosen, because this last token can itself be bad or complete the
  // count.
  if (!stopped_ && !token_.Empty()) EndToken();
  TProgFileRead read;
  read.Count = count_;
  if (stopped_) {
    read.Result = TProgFileRead::TResult::ConvertError;
    read.BadToken = tokenText_;
  } else if (count_ == ProgFileValues) {
    read.Result = TProgFileRead::TResult::Loaded;
    read.Content = FromValues(values_);
  } else {
    read.Result = TProgFileRead::TResult::LengthError;
  }
  return read;
}

TProgFileRead ParseProgFile(std::string_view bytes, const TProgFileProgress& progress) {
  TProgFileParser parser(progress);
  parser.Feed(bytes.data(), bytes.size());
  return parser.Finish();
}

TProgFileRead ReadProgFile(const std::string& path, const TProgFileProgress& progress) {
  TRegularFile file;
  switch (file.Open(path)) {
    case TRegularFile::TOpen::Missing: {
      TProgFileRead read;
      read.Result = TProgFileRead::TResult::Missing;
      return read;
    }
    case TRegularFile::TOpen::NotRegular:
    case TRegularFile::TOpen::Failed:
      return {};  // counts as empty: a length error with no value
    case TRegularFile::TOpen::Ok:
      break;
  }
  if (file.Size() > MaxProgFileBytes) return {};  // a length error with no value
  TProgFileParser parser(progress);
  std::string chunk(ReadChunkBytes, '\0');
  long long total = 0;
  // A bad token ends the reading early, as later bytes could not change the result.
  while (!parser.Stopped()) {
    const long n = file.Read(chunk.data(), chunk.size());
    if (n < 0) return {};  // a file that cannot be read counts as empty
    if (n == 0) break;
    // One that grows past the limit while it is read is refused all the same.
    total += n;
    if (total > MaxProgFileBytes) return {};
    parser.Feed(chunk.data(), static_cast<size_t>(n));
  }
  return parser.Finish();
}
