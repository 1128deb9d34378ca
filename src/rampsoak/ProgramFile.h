// The ramp/soak program file: 20 text lines of decimal integers, CR LF. Line 1 is the
// start pattern alone; lines 2 to 20 hold step max, loop count, link pattern, the set
// values of patterns 0 to 7 and the execute times of patterns 0 to 7, each value followed
// by two blanks. Reading does not depend on the lines: any run of blanks, CR and LF
// separates values; a value is decimal with an optional sign, or hex behind "$", "x" or
// "0x".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "rampsoak/RampSoakProgram.h"

constexpr int ProgFileValues = 153;
// A program file is about 1 KB; a larger file than this is no program file and is not
// read at all.
constexpr long long MaxProgFileBytes = 1 << 20;

struct TProgFileContent {
  int32_t StartPattern = 0;
  TRampSoakProgram Program;
};

// Called with the percentage of the values handled so far (k x 100 div 153): on saving
// after each value of lines 2 to 20, on reading after each of the first 153 values.
using TProgFileProgress = std::function<void(int percent)>;

// The whole text of the file.
std::string FormatProgFile(const TProgFileContent& content);

// Writes the file at path (taken as the file system's bytes): the new content goes to a
// file beside the old one and is renamed over it only once every line was written and
// flushed, so any failure leaves an old file untouched. Throws EFileError
// (link/FileErrors.h) with the operator's message.
void WriteProgFile(const std::string& path, const TProgFileContent& content,
                   const TProgFileProgress& progress = {});

struct TProgFileRead {
  enum class TResult {
    Loaded,        // exactly 153 values, all converted: Content holds them
    Missing,       // no file at the path
    LengthError,   // any other count (an empty, unreadable or non-regular file: 0)
    ConvertError,  // a token that is no 32-bit integer: BadToken
  };
  TResult Result = TResult::LengthError;
  TProgFileContent Content;  // only for Loaded
  long long Count = 0;       // values counted, those after the 153rd included
  std::string BadToken;      // as it stands in the file
};

// Reads and converts the whole file first; nothing is taken over unless it is Loaded.
// Reads in bounded chunks, from regular files only, without blocking. A file larger than
// MaxProgFileBytes is a LengthError with no value, unread.
TProgFileRead ReadProgFile(const std::string& path, const TProgFileProgress& progress = {});

// One token to a 32-bit signed integer; false when it is none. A sign may stand before
// hex too ("-$10" is -16); hex is a magnitude like decimal, so "$FFFFFFFF" is beyond the
// range rather than -1. An empty digit run ("$", "0x", "-") is no integer.
bool ProgFileTokenToInt(const std::string& token, int32_t& value);

// One token converted as its bytes arrive, so that a token of any length takes no
// memory of its own.
class TProgFileToken {
 public:
  void Take(char c);
  bool Empty() const { return state_ == TState::Empty; }
  // False when the bytes taken are no 32-bit integer.
  bool Value(int32_t& value) const;
  void Clear() { *this = TProgFileToken(); }

 private:
  enum class TState { Empty, Sign, Zero, Decimal, HexStart, Hex, Bad };
  TState state_ = TState::Empty;
  bool negative_ = false;
  uint64_t magnitude_ = 0;  // saturates just above the 32-bit range
};

// The reader's tokenizer over bytes fed in pieces of any size, so that a file is read in
// bounded chunks and memory stays flat whatever its length: only the start of a bad
// token is kept, for its message.
class TProgFileParser {
 public:
  // Bytes of a bad token kept for its message.
  static constexpr size_t KeptTokenBytes = 256;

  explicit TProgFileParser(TProgFileProgress progress = {});
  void Feed(const char* data, size_t size);
  // Ends the input: a token with no separator after it counts like any other.
  TProgFileRead Finish();
  // True once a bad token has stopped the parse; further bytes are ignored.
  bool Stopped() const { return stopped_; }

 private:
  void EndToken();

  TProgFileProgress progress_;
  TProgFileToken token_;
  std::string tokenText_;  // its first KeptTokenBytes bytes
  int32_t values_[ProgFileValues] = {};
  long long count_ = 0;
  bool stopped_ = false;
};

// The whole parse over bytes already in memory.
TProgFileRead ParseProgFile(std::string_view bytes, const TProgFileProgress& progress = {});
