// Excerpts of file text for messages: every byte readable, the whole short, never cut
// inside a character.
#include <gtest/gtest.h>

#include <string>

#include "link/ReadableText.h"

namespace {

TEST(ReadableExcerpt, ControlAndForeignBytesShowTheirValueAndLongTextIsCut) {
  struct Case {
    const char* name;
    std::string text;
    std::string excerpt;
  };
  const Case cases[] = {
      {"plain", "421", "421"},
      {"empty", "", ""},
      {"NUL", std::string("421\0garbage", 11), "421\\x00garbage"},
      {"tab and DEL", "4\t2\x7F", "4\\x092\\x7F"},
      {"Latin-1 byte", "caf\xE9", "caf\\xE9"},
      {"UTF-8 kept whole", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"cut UTF-8 sequence", "a\xE2\x82", "a\\xE2\\x82"},
      {"overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"exactly the limit", std::string(40, 'a'), std::string(40, 'a')},
      {"one over", std::string(41, 'a'), std::string(40, 'a') + "..."},
      {"10 MB", std::string(10 * 1024 * 1024, 'z'), std::string(40, 'z') + "..."},
      // An escape or a character that does not fit whole is left out.
      {"escape at the end", std::string(38, 'a') + '\0', std::string(38, 'a') + "..."},
      {"character at the end", std::string(39, 'a') + "\xC3\xA9", std::string(39, 'a') + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadableExcerpt(c.text), c.excerpt);
  }
}

}  // namespace
