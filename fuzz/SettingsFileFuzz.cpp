// Arbitrary bytes as the settings file: read from a file as at start, it gives a word or
// a message; a message quotes at most a short excerpt of the line, all of it valid UTF-8
// with no control byte, and a word is what the line's digits say.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "link/ReadableText.h"
#include "link/RegisterValue.h"
#include "link/SettingsFile.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool ValidUtf8WithoutControls(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return false;
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

char scratchName[] = "/tmp/kvx-fuzz-settings-XXXXXX";

// One file for every run, removed when the fuzzer ends.
const char* ScratchFile() {
  static const bool made = [] {
    const int fd = ::mkstemp(scratchName);
    if (fd < 0) return false;
    ::close(fd);
    std::atexit([] { ::unlink(scratchName); });
    return true;
  }();
  return made ? scratchName : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = ScratchFile();
  if (!path) return 0;
  FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::string line = content.substr(0, std::min(content.find_first_of("\r\n"), size));
  try {
    const auto word = ReadSettingsFile(path);
    Require(word.has_value());
    Require(line.size() <= MaxSettingsLineBytes);
    Require(std::to_string(*word) == line.substr(line.find_first_not_of(" +")) ||
            line.find_first_not_of(" +-0123456789") == std::string::npos);
  } catch (const EConvertError& e) {
    const std::string message = e.what();
    const std::string tail = "' is not a valid integer value";
    Require(message.size() >= tail.size() + 1 && message[0] == '\'');
    Require(message.compare(message.size() - tail.size(), tail.size(), tail) == 0);
    const std::string quoted = message.substr(1, message.size() - 1 - tail.size());
    Require(quoted.size() <= ReadableExcerptBytes + 3);
    Require(ValidUtf8WithoutControls(quoted));
  }
  return 0;
}
