// One ASCII85 group: "z" only for four zero bytes, five digits for a whole
// group, one digit more than its bytes for a short last group.
#include "document/xmllayout/Ascii85Group.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST(Ascii85GroupTest, WholeZeroAndShortGroups) {
  const struct {
    std::uint32_t group;
    int bytes;
    const char* text;
  } cases[] = {
      {0, 4, "z"},           {0, 3, "!!!!"},            // a short group of zeros is spelt out
      {0, 1, "!!"},          {0x4D616E20, 4, "9jqo^"},  // "Man "
      {0x4D616E, 3, "9jqo"},                            // "Man"
      {0x4D61, 2, "9jn"},                               // "Ma"
      {0xFF, 1, "rr"},       {0xFFFFFFFF, 4, "s8W-!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char text[5];
    const int length = Ascii85Group(c.group, c.bytes, text);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), c.text);
  }
}
