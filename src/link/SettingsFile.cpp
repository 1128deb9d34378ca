/*
 * Keeps one signed 32-bit number as a line of text in a small file. Reading takes a bounded head
 * of the file, cuts it at the first line end and converts what is left strictly, with no trailing
 * characters allowed. Writing formats the number and leaves the exchange of the file to
 * ReplaceFile. Only a missing file yields an empty result; other failures leave as exceptions.
 */
#include "link/SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "link/ReadableText.h"
#include "link/RegisterValue.h"
#include "link/RegularFile.h"
#include "link/ReplaceFile.h"

namespace {

// Up to the first CR or LF; a file without a line end is one line.
std::string FirstLine(const std::string& content) {
  return content.substr(0, std::min(content.find_first_of("\r\n"), content.size()));
}

}  // namespace

int32_t SettingsLineToInt(const std::string& line) {
  // A line of blanks only, or an empty one, gives npos here; min turns it into the line's end, so
  // first equals last and the conversion is refused.
  const size_t begin = std::min(line.find_first_not_of(' '), line.size());
  const char* first = line.data() + begin;
  const char* last = line.data() + line.size();
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) negative = *first++ == '-';
  // Digits only from here: from_chars would take a second '-' itself.
  uint64_t magnitude = 0;
  const auto [ptr, ec] = (first != last && *first != '-')
                             ? std::from_chars(first, last, magnitude)
                             : std::from_chars_result{first, std::errc::invalid_argument};
  // The negative side reaches one further: "-2147483648" passes, "2147483648" throws.
  const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
  if (ec != std::errc() || ptr != last || magnitude > limit) {
    throw EConvertError("'" + ReadableExcerpt(line) + "' is not a valid integer value");
  }
  // Negated in 64 bits, because 2147483648 does not fit a positive int32_t.
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

std::optional<int32_t> ReadSettingsFile(const std::string& path) {
  TRegularFile file;
  switch (file.Open(path)) {
    case TRegularFile::TOpen::Missing: return std::nullopt;
    case TRegularFile::TOpen::NotRegular: ThrowFileError(EACCES);
    case TRegularFile::TOpen::Failed: ThrowFileError(file.Error());
    case TRegularFile::TOpen::Ok: break;
  }
  std::string head;
  if (!file.ReadUpTo(MaxSettingsLineBytes, head)) ThrowFileError(file.Error());
  file.Close();
  return SettingsLineToInt(FirstLine(head));
}

void WriteSettingsFile(int32_t word, const std::string& path) {
  ReplaceFile(path, std::to_string(word) + "\r\n");
}
