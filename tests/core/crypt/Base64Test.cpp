/*
 * Checks Base64 encoding and decoding against known pairs in both directions, then pins where
 * decoding stops when the text is malformed.
 */
#include "core/crypt/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, StandardVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  for (Case c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                 Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Base64Encode(Bytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64Decode(c.encoded), Bytes(c.plain));
  }
  // The bytes 00 FB FF split into the sextets 0, 15, 47 and 63, giving APv/, so a zero byte and
  // the last alphabet character are covered.
  const std::vector<std::uint8_t> all = {0x00, 0xFB, 0xFF, 0x3E, 0x3F};
  EXPECT_EQ(Base64Encode(all), "APv/Pj8=");
  EXPECT_EQ(Base64Decode("APv/Pj8="), all);
}

TEST(Base64Test, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy"), Bytes("foo"));
  EXPECT_EQ(Base64Decode("Zm9v YmFy"), Bytes("foo"));
  // Three characters carry 18 bits: two whole bytes, the last two bits dropped.
  EXPECT_EQ(Base64Decode("Zm9=v"), Bytes("fo"));
  EXPECT_EQ(Base64Decode("Zm9vY"), Bytes("foo"));  // a lone last character makes no byte
  EXPECT_EQ(Base64Decode("*Zm9v"), Bytes(""));
}

}  // namespace
