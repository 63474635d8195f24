/*
 * Checks that the fixed-size text copies cut, terminate and zero-fill their buffers, and what null
 * text does to them.
 */
#include "graphics/records/FixedText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FixedText, CopyKeepsAtMostSizeLessOneAndZeroesTheRest) {
  char buffer[50];
  std::memset(buffer, 'x', sizeof buffer);
  std::string sixty(60, 'a');
  // Marks the last character that fits: index 48 is kept and index 49 holds the terminator.
  sixty[48] = 'b';
  CopyStr50(buffer, sixty.c_str());
  EXPECT_EQ(std::string(buffer), sixty.substr(0, 49));
  EXPECT_EQ(buffer[49], 0);

  std::memset(buffer, 'x', sizeof buffer);
  CopyStr50(buffer, "0123456789");
  EXPECT_STREQ(buffer, "0123456789");
  for (int i = 10; i < 50; ++i) EXPECT_EQ(buffer[i], 0) << i;
}

TEST(FixedText, NullTextClearsOnlyTheFirstByte) {
  char buffer[3] = {'a', 'b', 'c'};
  CopyStr3(buffer, nullptr);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], 'b');
  EXPECT_EQ(buffer[2], 'c');
}

TEST(FixedText, InitMakesABufferOfEachSize) {
  EXPECT_STREQ(InitStr3("abc").text, "ab");
  EXPECT_STREQ(InitStr5("abcdef").text, "abcd");
  EXPECT_EQ(std::strlen(InitStr300(std::string(400, 'n').c_str()).text), 299u);
  EXPECT_EQ(std::strlen(InitStr260(std::string(400, 'n').c_str()).text), 259u);
  // Unlike the copy into an existing buffer, which leaves the later bytes as they were, a new
  // buffer is zero throughout.
  FixedText<20> empty = InitStr20(nullptr);
  for (char c : empty.text) EXPECT_EQ(c, 0);
}

}  // namespace
