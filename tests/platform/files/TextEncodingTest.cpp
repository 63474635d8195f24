#include "platform/files/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The check skips ASCII a word at a time: a bad or multi-byte sequence is
// found at every offset within and across the words.
TEST(TextEncodingTest, Utf8CheckFindsSequencesAtEveryOffset) {
  struct Case {
    const char* sequence;
    bool valid;
  };
  const Case cases[] = {
      {"\xC3\xA9", true},          // é
      {"\xE2\x82\xAC", true},      // €
      {"\xF0\x9F\x98\x80", true},  // an emoji
      {"\xC3", false},             // cut short
      {"\xE9", false},             // a Windows code page byte
      {"\x80", false},             // a lone continuation byte
      {"\xC0\xAF", false},         // overlong
  };
  for (const Case& c : cases) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
        const std::string text = std::string(before, 'a') + c.sequence + std::string(after, 'b');
        EXPECT_EQ(IsValidUtf8(text), c.valid) << c.sequence << " after " << before << " bytes";
      }
    }
  }
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8(std::string(64, 'x')));
}

}  // namespace
