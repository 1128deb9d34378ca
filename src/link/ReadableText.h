// Text from a file or the line, quoted in a message box: control bytes (NUL included) and
// bytes that are no UTF-8 made visible as \xNN, and the whole cut to a short excerpt
// with "..." (never inside a character), so that a box lays out at once whatever the
// file holds. The excerpt is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t ReadableExcerptBytes = 40;

std::string ReadableExcerpt(std::string_view text, size_t maxBytes = ReadableExcerptBytes);

// Well-formed UTF-8 without a control character (C0 with NUL and tab, DEL, C1): text
// that a line edit can take from the keyboard.
bool IsPrintableUtf8(std::string_view text);
