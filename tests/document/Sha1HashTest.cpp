/*
 * Checks CSha1Hash against known SHA-1 digests, for input from memory and from files. A hash takes
 * bytes through AddBytes or AddFile, must be closed with Finish before its digest is read as text,
 * and starts anew with Restart. The lengths are chosen around the 64-byte block, where buffering
 * and padding change course.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "services/Sha1Hash.h"

namespace {
// Form 2 is upper-case hex without spaces, 40 characters for the 20 bytes.
std::string DigestOf(const std::string& message, int form = 2) {
  CSha1Hash hash;
  hash.AddBytes(message.data(), message.size());
  hash.Finish();
  std::string text;
  EXPECT_TRUE(hash.DigestString(text, form));
  return text;
}

std::string TempPath(const char* name) {
  return std::string(std::getenv("LUMAFORM_DATA")) + "/" + name;
}
}  // namespace

// The 56-character message needs a second block for its padding, and the million letters are
// exactly 15625 blocks.
TEST(Sha1Hash, StandardTestVectors) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
  };
  for (const Case& c : cases) EXPECT_EQ(DigestOf(c.message), c.digest) << c.message.size();
}

TEST(Sha1Hash, TextForms) {
  CSha1Hash hash;
  hash.AddBytes("abc", 3);
  hash.Finish();
  std::string spaced, decimal;
  ASSERT_TRUE(hash.DigestString(spaced, 0));
  EXPECT_EQ(spaced, "A9 99 3E 36 47 06 81 6A BA 3E 25 71 78 50 C2 6C 9C D0 D8 9D");
  // 20 bytes of two digits and 19 spaces between them make 59.
  EXPECT_EQ(spaced.size(), 59u);
  ASSERT_TRUE(hash.DigestString(decimal, 1));
  // Decimal values aren't padded: A9 99 3E 36 47 reads 169 153 62 54 71.
  EXPECT_EQ(decimal.substr(0, 16), "169 153 62 54 71");

  char buffer[64] = "untouched";
  // An unknown form is refused before the buffer is touched.
  EXPECT_FALSE(hash.DigestText(buffer, sizeof buffer, 3));
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_FALSE(hash.DigestText(nullptr, 64, 2));
  // The text and its terminator must fit.
  EXPECT_FALSE(hash.DigestText(buffer, 40, 2));
  EXPECT_TRUE(hash.DigestText(buffer, 41, 2));
}

TEST(Sha1Hash, PiecesAcrossBlockBoundaries) {
  std::string message;
  for (int i = 0; i < 129; ++i) message += static_cast<char>('A' + i % 26);
  std::string whole = DigestOf(message);
  CSha1Hash hash;
  // 63 bytes leave one free in the block, the next byte fills it, and the last 65 are a whole
  // block and one byte more.
  hash.AddBytes(message.data(), 63);
  hash.AddBytes(message.data() + 63, 1);
  hash.AddBytes(message.data() + 64, 65);
  hash.Finish();
  std::string pieces;
  hash.DigestString(pieces, 2);
  EXPECT_EQ(pieces, whole);
  // Lengths at which the length field no longer fits the last block.
  EXPECT_EQ(DigestOf(std::string(55, 'a')), "C1C8BBDC22796E28C0E15163D20899B65621D65A");
  // Padding takes one byte and the length eight: 55 + 9 fills a block exactly, while 56 and 64
  // spill into another.
  EXPECT_EQ(DigestOf(std::string(56, 'a')), "C2DB330F6083854C99D4B5BFB6E8F29F201BE699");
  EXPECT_EQ(DigestOf(std::string(64, 'a')), "0098BA824B5C16427BD7A1122A5A442A25EC644D");
}

TEST(Sha1Hash, RestartAndInputAfterFinish) {
  CSha1Hash hash;
  hash.AddBytes("abc", 3);
  hash.Finish();
  hash.AddBytes("more", 4);  // ignored until Restart
  hash.Finish();
  std::string text;
  hash.DigestString(text, 2);
  EXPECT_EQ(text, "A9993E364706816ABA3E25717850C26C9CD0D89D");
  // The digest of the empty message afterwards shows that nothing of the earlier input is left.
  hash.Restart();
  hash.Finish();
  hash.DigestString(text, 2);
  EXPECT_EQ(text, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
}

TEST(Sha1Hash, AddFile) {
  std::string path = TempPath("sha1-input.bin");
  std::string content;
  // Steps of 7 run through all 256 byte values, zeros and line ends included, so a read that
  // stopped at or translated one would change the digest. The 20000 bytes end in half a block: 312
  // * 64 + 32.
  for (int i = 0; i < 20000; ++i) content += static_cast<char>(i * 7);
  std::ofstream(path, std::ios::binary) << content;
  CSha1Hash hash;
  ASSERT_TRUE(hash.AddFile(path.c_str()));
  hash.Finish();
  std::string fromFile;
  hash.DigestString(fromFile, 2);
  EXPECT_EQ(fromFile, DigestOf(content));

  std::string empty = TempPath("sha1-empty.bin");
  std::ofstream(empty, std::ios::binary).close();
  CSha1Hash second;
  // An empty file is a success that adds nothing, unlike a missing one, which answers false.
  EXPECT_TRUE(second.AddFile(empty.c_str()));
  second.Finish();
  std::string text;
  second.DigestString(text, 2);
  EXPECT_EQ(text, "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  EXPECT_FALSE(second.AddFile(TempPath("missing.bin").c_str()));
  EXPECT_FALSE(second.AddFile(nullptr));
}
