/*
 * Compares CBlowfish with OpenSSL's Blowfish over several key lengths, and pins a known block
 * result, the zero padding of buffer mode and the strict hex helpers. Each cipher object gets its
 * key through SetKey before it encrypts or decrypts. One helper runs the reference block by block,
 * the other pads its own copy of the data and encrypts it in place, so their results compare
 * directly.
 */
#include "core/crypt/Blowfish.h"

#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/blowfish.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// OpenSSL's Blowfish, the reference: it reads each half big-endian, ours
// little-endian, so every half is reversed on the way in and out.
Bytes OpenSslEcb(const Bytes& key, const Bytes& plain) {
  BF_KEY schedule;
  BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
  Bytes out(plain.size());
  // Each round reads eight bytes, so the size of plain must be a multiple of 8. In the second
  // round (at = 8), in[0] takes plain[11] and in[4] takes plain[15].
  for (std::size_t at = 0; at < plain.size(); at += 8) {
    std::uint8_t in[8], result[8];
    for (int k = 0; k < 4; ++k) {
      in[k] = plain[at + 3 - k];
      in[4 + k] = plain[at + 7 - k];
    }
    BF_ecb_encrypt(in, result, &schedule, BF_ENCRYPT);
    for (int k = 0; k < 4; ++k) {
      out[at + k] = result[3 - k];
      out[at + 4 + k] = result[7 - k];
    }
  }
  return out;
}

Bytes Ours(const Bytes& key, Bytes data) {
  CBlowfish cipher;
  cipher.SetKey(key.data(), key.size());
  // Encrypt writes whole blocks, so the buffer is grown first: 5 bytes of data need room for 8.
  data.resize(CBlowfish::GetOutputLength(data.size()));
  cipher.Encrypt(data.data(), data.data(), data.size());
  return data;
}
}  // namespace

TEST(Blowfish, MatchesOpenSslForKeysOfEveryLength) {
  Bytes plain = BytesOf("Channel letters lit from inside: 40 bytes");
  // Cuts the 41-character text to five whole blocks, as OpenSslEcb needs.
  plain.resize(40);
  // Blowfish's 18 four-byte subkeys take in at most 72 key bytes, so length 100 checks that both
  // sides treat the surplus alike.
  for (std::size_t length : {1u, 5u, 8u, 21u, 56u, 72u, 100u}) {
    SCOPED_TRACE(length);
    Bytes key(length);
    for (std::size_t k = 0; k < length; ++k) key[k] = static_cast<std::uint8_t>(k * 37 + 11);
    EXPECT_EQ(Ours(key, plain), OpenSslEcb(key, plain));
  }
}

TEST(Blowfish, PublishedVectorOnTheBlockFunction) {
  // Key 0x0000000000000000, plain 0x0000000000000000 -> 0x4EF997456198DD78.
  CBlowfish cipher;
  const Bytes key(8, 0);
  cipher.SetKey(key.data(), key.size());
  std::uint32_t left = 0, right = 0;
  cipher.EncipherBlock(left, right);
  EXPECT_EQ(left, 0x4EF99745u);
  EXPECT_EQ(right, 0x6198DD78u);
  cipher.DecipherBlock(left, right);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(right, 0u);
}

TEST(Blowfish, BufferModeZeroPadsInPlaceAndApart) {
  CBlowfish cipher;
  const Bytes key = BytesOf("sign");
  cipher.SetKey(key.data(), key.size());
  EXPECT_EQ(CBlowfish::GetOutputLength(0), 0u);
  EXPECT_EQ(CBlowfish::GetOutputLength(1), 8u);
  EXPECT_EQ(CBlowfish::GetOutputLength(8), 8u);
  EXPECT_EQ(CBlowfish::GetOutputLength(9), 16u);

  Bytes five = BytesOf("ABCDE");
  Bytes apart(8);
  EXPECT_EQ(cipher.Encrypt(five.data(), apart.data(), five.size()), 8u);
  Bytes inPlace = five;
  inPlace.resize(8, 0xEE);  // beyond the data: overwritten by the padding
  cipher.Encrypt(inPlace.data(), inPlace.data(), 5);
  EXPECT_EQ(inPlace, apart);
  // The padding stays after decryption, so a caller has to remember the length 5 to cut the three
  // zeros.
  cipher.Decrypt(apart.data(), apart.data(), 8);
  EXPECT_EQ(apart, (Bytes{'A', 'B', 'C', 'D', 'E', 0, 0, 0}));

  Bytes twoBlocks = BytesOf("SAMEBLOKSAMEBLOK");
  cipher.Encrypt(twoBlocks.data(), twoBlocks.data(), twoBlocks.size());
  // Equal plain blocks give equal cipher blocks, because buffer mode chains nothing from one block
  // to the next.
  EXPECT_TRUE(std::equal(twoBlocks.begin(), twoBlocks.begin() + 8, twoBlocks.begin() + 8));
}

TEST(Blowfish, KeysAlikeInTheirFirst72BytesGiveTheSameCipher) {
  Bytes a(90, 0x5A), b(90, 0x5A);
  b[80] = 0x01;
  const Bytes plain = BytesOf("12345678");
  EXPECT_EQ(Ours(a, plain), Ours(b, plain));
}

TEST(Blowfish, HexConversion) {
  EXPECT_EQ(ConvertToHex({0x00, 0xAB, 0x7F}), "00AB7F");
  Bytes bytes;
  EXPECT_EQ(ConvertFromHex("00AB7F", bytes), 3u);
  EXPECT_EQ(bytes, (Bytes{0x00, 0xAB, 0x7F}));
  // The result is 0 for each bad text, but pairs converted before the bad digit stay in the
  // output: 00 before the lowercase ab, 12 before G4. The odd length of ABC keeps even its good
  // pair AB out.
  struct Case {
    const char* text;
    std::size_t kept;
  } bad[] = {{"00ab7f", 1}, {"ABC", 0}, {"12G4", 1}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.text);
    Bytes out;
    EXPECT_EQ(ConvertFromHex(c.text, out), 0u);
    EXPECT_EQ(out.size(), c.kept);
  }
}
