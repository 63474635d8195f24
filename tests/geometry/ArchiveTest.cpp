/*
 * Checks the byte layout that CArchive writes and reads, against byte sequences written out by
 * hand, so that stored data stays readable. Stored and Loaded pass one text through an archive in
 * memory, and many tests compare both directions with the same expected bytes. Further tests cover
 * input that ends too early, use in the wrong direction, and files on disk, where a save takes
 * effect on Close. The file tests need the LUMAFORM_DATA environment variable to name an existing
 * folder, since a path cannot be built from a null pointer.
 */
#include "platform/files/Archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "geometry/vec.h"
#include "tests/support/TestPaths.h"

namespace {

std::vector<BYTE> Stored(const std::string& text) {
  CArchive ar(CArchive::store);
  ar << text;
  return ar.Bytes();
}

std::string Loaded(const std::vector<BYTE>& bytes) {
  CArchive ar(bytes.data(), bytes.size());
  std::string text;
  ar >> text;
  // Nothing may be left over: a length that was read too short would otherwise pass unnoticed
  // here.
  EXPECT_EQ(ar.BytesLeft(), 0u);
  return text;
}

std::vector<BYTE> Prefix(const std::vector<BYTE>& bytes, std::size_t n) {
  return std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(n));
}

std::filesystem::path DataFolder() { return std::getenv("LUMAFORM_DATA"); }

}  // namespace

TEST(CArchive, NumbersAreLittleEndianFixedWidth) {
  CArchive out(CArchive::store);
  out << BYTE(0xAB) << WORD(0x1234) << SHORT(-2) << DWORD(0xDEADBEEF) << LONG(-1000) << 7 << 1.0f
      << -2.5 << std::int64_t(-3);
  const std::vector<BYTE> expected = {
      0xAB,                                            // BYTE
      0x34, 0x12,                                      // WORD
      0xFE, 0xFF,                                      // SHORT -2
      0xEF, 0xBE, 0xAD, 0xDE,                          // DWORD
      0x18, 0xFC, 0xFF, 0xFF,                          // LONG -1000
      0x07, 0x00, 0x00, 0x00,                          // int 7
      0x00, 0x00, 0x80, 0x3F,                          // float 1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0,  // double -2.5
      0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // int64 -3
  };
  ASSERT_EQ(out.Bytes(), expected);
  EXPECT_EQ(out.GetPosition(), expected.size());

  // Loads from the hand-written bytes and not from the output above, so an error made alike in
  // storing and loading cannot cancel out.
  CArchive in(expected.data(), expected.size());
  BYTE b;
  WORD w;
  SHORT s;
  DWORD d;
  LONG l;
  int i;
  float f;
  double x;
  std::int64_t q;
  in >> b >> w >> s >> d >> l >> i >> f >> x >> q;
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(d, 0xDEADBEEF);
  EXPECT_EQ(l, -1000);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(x, -2.5);
  EXPECT_EQ(q, -3);
  EXPECT_EQ(in.BytesLeft(), 0u);
}

// A length up to 0xfe takes one byte. From 0xff on, the byte 0xff is followed by a word, and from
// 0xfffe on by the word 0xffff and a double word. The word form stops at 0xfffd because the word
// 0xfffe marks wide text.
TEST(CArchive, TextLengthFormsAtTheirBoundaries) {
  struct Case {
    std::size_t length;
    std::vector<BYTE> prefix;
  } cases[] = {
      {0, {0x00}},
      {0xfe, {0xfe}},
      {0xff, {0xff, 0xff, 0x00}},
      {0x100, {0xff, 0x00, 0x01}},
      {0xfffd, {0xff, 0xfd, 0xff}},
      {0xfffe, {0xff, 0xff, 0xff, 0xfe, 0xff, 0x00, 0x00}},
      {0x10000, {0xff, 0xff, 0xff, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    std::string text(c.length, 'x');
    std::vector<BYTE> bytes = Stored(text);
    // Must be an assertion that ends the test, because Prefix reads past the end if there are
    // fewer bytes than it is asked for.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(Loaded(bytes), text) << c.length;
  }
}

TEST(CArchive, TextsAreWindows1252OnDisk) {
  // The length counts stored bytes, not UTF-8 bytes: the five UTF-8 bytes of the first text are
  // stored as 4. The five codes that Windows-1252 leaves undefined map to the characters of the
  // same number.
  struct Case {
    const char* utf8;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"Caf\u00e9", {0x04, 'C', 'a', 'f', 0xE9}},
      {"\u20ac5 \u201cok\u201d", {0x07, 0x80, '5', ' ', 0x93, 'o', 'k', 0x94}},
      {"\u0160\u017e\u0178\u00ff", {0x04, 0x8A, 0x9E, 0x9F, 0xFF}},
      {"\u0081\u008d\u008f\u0090\u009d", {0x05, 0x81, 0x8D, 0x8F, 0x90, 0x9D}},  // undefined
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stored(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(Loaded(c.bytes), c.utf8) << c.utf8;
  }
  // Every byte reads as one character and comes back as the same byte.
  std::vector<BYTE> all = {0xff, 0x00, 0x01};
  // The prefix above says 0x0100 = 256 characters. The zero byte is among them, so the length and
  // not a terminator must end the text.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<BYTE>(i));
  EXPECT_EQ(Stored(Loaded(all)), all);
}

TEST(CArchive, WideTexts) {
  // 0xff and the word 0xfffe mark UTF-16 text; the length counts code units.
  const std::vector<BYTE> wide = {0xff, 0xfe, 0xff, 0x03, 'A', 0x00, 0xA9, 0x03, 0x3D, 0xD8};
  // As it stands, the text has three units and ends in the high surrogate 0xD83D. Raising the
  // count to 4 and adding 0xDE00 completes the pair, which is U+1F600.
  std::vector<BYTE> withPair = wide;
  withPair[3] = 0x04;
  withPair.push_back(0x00);
  withPair.push_back(0xDE);
  EXPECT_EQ(Loaded(withPair), "A\u03a9\U0001F600");
  // A text that Windows-1252 cannot hold is stored in the wide form, so it
  // is not lost.
  EXPECT_EQ(Stored("A\u03a9\U0001F600"), withPair);
  // Long wide texts use the same length forms after the marker.
  std::string longText(300, 'y');
  longText += "\u03a9";
  std::vector<BYTE> bytes = Stored(longText);
  // 300 letters and the omega are 301 = 0x012D code units, so the marker is followed by 0xff and
  // that word.
  EXPECT_EQ(Prefix(bytes, 6), (std::vector<BYTE>{0xff, 0xfe, 0xff, 0xff, 0x2D, 0x01}));
  EXPECT_EQ(Loaded(bytes), longText);
}

TEST(CArchive, ReadsPastTheEndThrow) {
  const BYTE three[] = {1, 2, 3};
  {
    CArchive in(three, 3);
    DWORD d;
    try {
      in >> d;
      FAIL() << "no exception";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
      EXPECT_NE(std::string(e.what()).find("end"), std::string::npos);
    }
    // The failed read of four bytes leaves the position alone, so the next two bytes can still be
    // read as a word. After that one byte is left, too few for the two asked for.
    EXPECT_EQ(in.BytesLeft(), 3u);  // nothing was consumed
    WORD w;
    in >> w;
    EXPECT_EQ(w, 0x0201);
    BYTE buf[2];
    EXPECT_THROW(in.Read(buf, 2), CArchiveException);
  }
  // A corrupt text length far beyond the data throws before anything is
  // allocated for it.
  const std::vector<std::vector<BYTE>> corrupt = {
      {0x05, 'a', 'b'},
      {0xff, 0x10, 0x00},
      {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f, 'a'},
      {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
      {0xff, 0xfe, 0xff, 0x02, 'A', 0x00, 'B'},  // wide, one byte short
      {0xff},
  };
  // The first text claims 5 characters and has 2, the second claims 16 and has none, and the third
  // claims 0x7fffffff and has one. The last stops right after the byte that announces a longer
  // length.
  for (const auto& bytes : corrupt) {
    CArchive in(bytes.data(), bytes.size());
    std::string text;
    EXPECT_THROW(in >> text, CArchiveException) << bytes.size();
  }
  CArchive empty(CArchive::load);
  double x;
  EXPECT_THROW(empty >> x, CArchiveException);
}

// The cause names what the archive is, not what was tried: storing into a loading archive gives
// readOnly, and reading from a storing one gives writeOnly.
TEST(CArchive, DirectionIsChecked) {
  CArchive in(CArchive::load);
  try {
    in << DWORD(1);
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
  }
  CArchive out(CArchive::store);
  BYTE b;
  try {
    out >> b;
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
}

TEST(CArchive, FilesAreReplacedOnlyOnClose) {
  std::filesystem::path path = DataFolder() / "archive-test.bin";
  {
    CArchive out(path.string(), CArchive::store);
    std::string big(200000, 'z');  // more than one write chunk
    out << DWORD(42) << big;
    out.Close();
  }
  {
    CArchive in(path.string(), CArchive::load);
    DWORD d;
    std::string big;
    in >> d >> big;
    EXPECT_EQ(d, 42u);
    EXPECT_EQ(big, std::string(200000, 'z'));
    EXPECT_EQ(in.BytesLeft(), 0u);
  }
  auto size = std::filesystem::file_size(path);
  {
    // An abandoned save leaves the file as it was, and no temporary file.
    CArchive out(path.string(), CArchive::store);
    // No Close follows, so the destructor has to drop these four bytes. Had they replaced the
    // file, its size would no longer match the one taken above.
    out << DWORD(7);
  }
  EXPECT_EQ(std::filesystem::file_size(path), size);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

  try {
    CArchive missing((DataFolder() / "no-such-file").string(), CArchive::load);
    FAIL() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::genericException);
    EXPECT_NE(std::string(e.what()).find("no-such-file"), std::string::npos);
  }
  // The exception has to come from the constructor, as nothing is written and Close is not called.
  EXPECT_THROW(CArchive((DataFolder() / "no-folder" / "x.bin").string(), CArchive::store),
               CArchiveException);
}

TEST(CArchive, ReadsAHandMadeFile) {
  CArchive in(FixturesFolder() + "/archive-sample.bin", CArchive::load);
  DWORD d;
  float f;
  std::string text;
  VEC v;
  in >> d >> f >> text;
  v.Serialize(in);
  EXPECT_EQ(d, 0x12345678u);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(text, "Caf\u00e9");
  EXPECT_EQ(v.flags, VT_ARC | VT_END | VT_CCW | VT_TANGENT);
  EXPECT_EQ(v.end, FPOINT(1, 2));
  EXPECT_EQ(v.GetCentre(), FPOINT(0.5f, -1));
  EXPECT_EQ(v.GetSweep(), 1.5);
  // The element must take exactly the bytes the file holds for it; a field of another width would
  // leave some over or run out.
  EXPECT_EQ(in.BytesLeft(), 0u);
}
