// The 30-byte header of an EPS with a preview: its bytes field by field,
// the magic test that keeps the position, and a TIFF preview attached to
// an EPS (the offsets, the file, tiffinfo's reading of the TIFF cut out of
// it) or, when that cannot be done, no broken file left behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "exchange/eps/EPSBinaryHeader.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A baseline grey TIFF of exactly 500 bytes: the header, one directory of
// ten entries and 61 x 6 pixels in one strip.
std::string Tiff500() {
  std::string t;
  const auto u16 = [&t](unsigned v) {
    t += static_cast<char>(v & 0xFF);
    t += static_cast<char>(v >> 8);
  };
  const auto u32 = [&](unsigned v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const auto entry = [&](unsigned tag, unsigned type, unsigned value) {
    u16(tag);
    u16(type);
    u32(1);
    if (type == 3) {
      u16(value);
      u16(0);
    } else {
      u32(value);
    }
  };
  t += "II";
  u16(42);
  u32(8);
  u16(10);
  const unsigned data = 8 + 2 + 10 * 12 + 4;  // 134
  entry(256, 3, 61);
  entry(257, 3, 6);
  entry(258, 3, 8);
  entry(259, 3, 1);
  entry(262, 3, 1);
  entry(273, 4, data);
  entry(277, 3, 1);
  entry(278, 3, 6);
  entry(279, 4, 61 * 6);
  entry(284, 3, 1);
  u32(0);
  for (int i = 0; i < 61 * 6; ++i) t += static_cast<char>(i & 0xFF);
  return t;
}

class EPSBinaryHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("epsheader");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  fs::path folder;
};

TEST_F(EPSBinaryHeaderTest, TheThirtyBytesFieldByField) {
  EPSBinaryHeader header;
  header.Init();
  header.psLength = 970;
  const fs::path path = folder / "header.bin";
  std::unique_ptr<CBinFile> out = CBinFile::Open(path.string(), CBinFile::kOpenCreate);
  ASSERT_TRUE(out);
  ASSERT_TRUE(header.Write(*out));
  ASSERT_EQ(CBinFile::Close(out), 1);
  const std::string expected = std::string("\xC5\xD0\xD3\xC6\x1E\x00\x00\x00\xCA\x03\x00\x00", 12) +
                               std::string(16, '\0') + "\xFF\xFF";
  EXPECT_EQ(ReadBytes(path), expected);

  // Read back, and the magic test leaves the position where it was.
  std::unique_ptr<CBinFile> file = CBinFile::Open(path.string(), 0);
  ASSERT_TRUE(file);
  file->Seek(2, CBinFile::begin);
  EXPECT_FALSE(EPSBinaryHeader::HasMagic(*file));
  EXPECT_EQ(file->Tell(), 2);
  file->Seek(0, CBinFile::begin);
  EXPECT_TRUE(EPSBinaryHeader::HasMagic(*file));
  EXPECT_EQ(file->Tell(), 0);
  EPSBinaryHeader back;
  ASSERT_TRUE(back.Read(*file));
  EXPECT_EQ(back.magic, EPSBinaryHeader::kMagic);
  EXPECT_EQ(back.psOffset, 30u);
  EXPECT_EQ(back.psLength, 970u);
  EXPECT_EQ(back.checksum, 0xFFFF);
  EXPECT_FALSE(back.Read(*file));  // nothing more to read
  // A PostScript section of 970 bytes does not fit a file of 30.
  EXPECT_NE(back.CheckSections(30).find("past the end"), std::string::npos);
  EXPECT_EQ(back.CheckSections(1000), "");
}

TEST_F(EPSBinaryHeaderTest, APreviewIsAttachedOrNoBrokenFileIsLeft) {
  const fs::path eps = folder / "logo.eps";
  const fs::path tiff = folder / "logo.tif";
  const std::string postScript = "%!PS-Adobe-3.0 EPSF-3.0\n" + std::string(970 - 25, '%') + "\n";
  ASSERT_EQ(postScript.size(), 970u);
  WriteBytes(eps, std::string(30, '\0') + postScript);
  const std::string preview = Tiff500();
  ASSERT_EQ(preview.size(), 500u);
  WriteBytes(tiff, preview);

  EPSBinaryHeader header;
  ASSERT_TRUE(header.AttachPreview(eps.string(), tiff.string()));
  EXPECT_EQ(header.psOffset, 30u);
  EXPECT_EQ(header.psLength, 970u);
  EXPECT_EQ(header.tiffOffset, 1000u);
  EXPECT_EQ(header.tiffLength, 500u);
  EXPECT_FALSE(fs::exists(tiff));
  const std::string bytes = ReadBytes(eps);
  ASSERT_EQ(bytes.size(), 1500u);
  EPSBinaryHeader back;
  ASSERT_TRUE(back.FromBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  EXPECT_EQ(back.tiffOffset, 1000u);
  EXPECT_EQ(bytes.substr(30, 970), postScript);
  // The TIFF cut out of the file is one tiffinfo reads.
  const fs::path cut = folder / "cut.tif";
  WriteBytes(cut, bytes.substr(back.tiffOffset, back.tiffLength));
  const std::string command = "tiffinfo '" + cut.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());

  // An EPS shorter than its placeholder cannot take the preview: it is
  // removed rather than left with a header that points past its end.
  WriteBytes(eps, "%!PS");
  WriteBytes(tiff, preview);
  EXPECT_FALSE(header.AttachPreview(eps.string(), tiff.string()));
  EXPECT_FALSE(fs::exists(eps));
  EXPECT_FALSE(fs::exists(tiff));
  // A missing EPS: the system error is shown and the TIFF goes.
  MessageBoxScript::Clear();
  WriteBytes(tiff, preview);
  EXPECT_FALSE(header.AttachPreview((folder / "none.eps").string(), tiff.string()));
  EXPECT_FALSE(fs::exists(tiff));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
}

}  // namespace
