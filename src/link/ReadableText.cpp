#include "link/ReadableText.h"

#include <cstdio>

std::string ReadableExcerpt(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool control = c < 0x20 || c == 0x7F;
    const size_t width = control ? 4 : 1;
    if (out.size() + width > maxBytes) break;
    if (control) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (i < text.size()) {
    // Never end inside a UTF-8 sequence: drop its lead and continuation bytes.
    size_t end = out.size();
    while (end > 0 && (static_cast<unsigned char>(out[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0 && static_cast<unsigned char>(out[end - 1]) >= 0xC0) --end;
    if (end < out.size() && i < text.size() &&
        (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
      out.resize(end);
    }
    out += "...";
  }
  return out;
}
