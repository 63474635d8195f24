/*
 * Writes small binary files through CBinFile and checks them with plain streams, so that a mistake
 * made alike in its reading and writing would still show. Open gives a pointer that owns the file,
 * or null on failure; Close empties that pointer. Some tests just let the pointer go out of scope
 * and reopen the file, so destruction must also bring the written bytes to disk.
 */
#include "core/files/BinFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/FileFormatError.h"

namespace {

// LUMAFORM_DATA must be set before the tests run, as getenv gives null otherwise and no path can
// be built from that.
std::string TempPath(const std::string& name) {
  return (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / name).string();
}

// The temporary stream is closed at the end of the statement, so the bytes can be read back as
// soon as the function returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BinFileTest, OpenFlagsChooseCreateUpdateOrReadOnly) {
  const std::string path = TempPath("modes.bin");
  // Neither 0 nor 2 creates a missing file, so this path must not exist yet when the test starts.
  EXPECT_EQ(CBinFile::Open(path, 0), nullptr);
  EXPECT_EQ(CBinFile::Open(path, 2), nullptr);

  WriteBytes(path, "old content");
  auto created = CBinFile::Open(path, 0x1001);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetLength(), 0);  // truncated
  EXPECT_EQ(created->Write("abcd", 4), 4u);
  EXPECT_EQ(CBinFile::Close(created), 1);
  EXPECT_EQ(created, nullptr);
  // Closing an already emptied pointer is allowed and reports 0.
  EXPECT_EQ(CBinFile::Close(created), 0);

  // Update: read, then write in place, then read on.
  auto update = CBinFile::Open(path, 2);
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->ReadU8(), 'a');
  // Reading and writing share one position: the write lands at offset 1, behind the byte just
  // read, and the next read continues at 2.
  EXPECT_TRUE(update->WriteU8('X'));
  EXPECT_EQ(update->ReadU8(), 'c');
  EXPECT_EQ(update->Tell(), 3);
  CBinFile::Close(update);
  EXPECT_EQ(ReadBytes(path), "aXcd");

  auto readOnly = CBinFile::Open(path, 0);
  ASSERT_NE(readOnly, nullptr);
  EXPECT_TRUE(readOnly->WriteFailed("zz", 2));
  EXPECT_EQ(readOnly->Seek(0, CBinFile::end), 4);
  // The end is reported as soon as the position reaches it, without a failed read first.
  EXPECT_TRUE(readOnly->Eof());
}

TEST(BinFileTest, FieldsAreLittleEndianAndShortReadsThrowWithoutConsuming) {
  const std::string path = TempPath("fields.bin");
  {
    auto out = CBinFile::Open(path, 0x1001);
    EXPECT_TRUE(out->WriteI16(-2));
    EXPECT_TRUE(out->WriteU32(0x11223344));
    EXPECT_TRUE(out->WriteF32(1.5f));
    EXPECT_TRUE(out->WriteF64(-0.25));
  }
  EXPECT_EQ(ReadBytes(path).substr(0, 10),
            std::string("\xFE\xFF\x44\x33\x22\x11\x00\x00\xC0\x3F", 10));

  auto in = CBinFile::Open(path, 0);
  EXPECT_EQ(in->ReadI16(), -2);
  EXPECT_EQ(in->ReadU32(), 0x11223344u);
  EXPECT_EQ(in->ReadF32(), 1.5f);
  // The fields take 2 + 4 + 4 + 8 = 18 bytes. Ten are read by now, so the double is left; after
  // it, offset 18 is the end that the failing read must report and keep.
  EXPECT_EQ(in->Remaining(), 8);
  EXPECT_EQ(in->ReadF64(), -0.25);
  try {
    in->ReadU16();
    FAIL() << "read past the end";
  } catch (const CFileFormatError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("offset 18"), std::string::npos);
  }
  EXPECT_EQ(in->Tell(), 18);
}

TEST(BinFileTest, ShortStrings) {
  const std::string path = TempPath("short.bin");
  {
    auto out = CBinFile::Open(path, 0x1001);
    // The empty text returns 2, the size of its length field, while the next one returns 4, its
    // text bytes alone, although it takes six in the file.
    EXPECT_EQ(out->WriteShortString(""), 2u);
    EXPECT_EQ(out->WriteShortString("Caf\xC3\xA9"), 4u);  // UTF-8 in, Windows-1252 out
    out->WriteI16(-3);                                    // a negative length is the empty text
    out->WriteI16(50);                                    // longer than what follows
    out->Write("abc", 3);
  }
  EXPECT_EQ(ReadBytes(path).substr(0, 8), std::string("\0\0\x04\0Caf\xE9", 8));
  auto in = CBinFile::Open(path, 0);
  EXPECT_EQ(in->ReadShortString(), "");
  EXPECT_EQ(in->ReadShortString(), "Caf\xC3\xA9");
  EXPECT_EQ(in->ReadShortString(), "");
  EXPECT_THROW(in->ReadShortString(), CFileFormatError);
}

TEST(BinFileTest, AppendFileCopiesInBlocksBehindItsLength) {
  const std::string source = TempPath("source.bin");
  std::string content(250000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  WriteBytes(source, content);

  const std::string path = TempPath("appended.bin");
  auto out = CBinFile::Open(path, 0x1001);
  // With true, a four-byte little-endian length goes in front and is not counted in the result:
  // 250000 is 0x03D090, stored as 90 D0 03 00.
  EXPECT_EQ(out->AppendFile(source, true), 250000u);
  // A missing source adds nothing, not even a length field, as the final comparison shows.
  EXPECT_EQ(out->AppendFile(TempPath("missing.bin"), true), 0u);
  EXPECT_EQ(out->AppendFile(source, false), 250000u);
  CBinFile::Close(out);
  EXPECT_EQ(ReadBytes(path), std::string("\x90\xD0\x03\x00", 4) + content + content);
}

}  // namespace
