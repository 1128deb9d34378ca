#include "link/ReadableText.h"

#include <cstdio>

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the byte there does not
// begin one (a stray continuation byte, a Latin-1 byte, an overlong or cut sequence).
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
  }
  return length;
}

}  // namespace

bool IsPrintableUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    const size_t sequence = c < 0x80 ? 1 : Utf8SequenceAt(text, i);
    if (sequence == 0) return false;
    // U+0080 to U+009F, the C1 controls.
    if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) return false;
    i += sequence;
  }
  return true;
}

std::string ReadableExcerpt(std::string_view text, size_t maxBytes) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t sequence = c < 0x80 ? 1 : Utf8SequenceAt(text, i);
    // Control bytes (NUL included) and bytes that are no UTF-8 are shown by their value.
    const bool escaped = c < 0x20 || c == 0x7F || sequence == 0;
    const size_t width = escaped ? 4 : sequence;
    if (out.size() + width > maxBytes) break;
    if (escaped) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
      ++i;
    } else {
      out.append(text.substr(i, sequence));
      i += sequence;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}
