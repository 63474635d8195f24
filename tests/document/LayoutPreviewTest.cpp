// The preview readers of older layout files: a BMP preview read back as
// the packed bitmap that was written, cut or foreign blocks refused, and a
// JPEG preview decoded into a 24-bit packed bitmap.
#include "document/LayoutPreview.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bitmaps/LeadBitmap.h"
#include "core/files/BinFile.h"

namespace {

namespace fs = std::filesystem;

void Put(std::string& s, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A 2 x 2 24-bit BMP file: file header, information header, two rows of
// eight bytes.
std::string SmallBmp() {
  std::string bmp(14 + 40 + 16, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  Put(bmp, 2, static_cast<std::uint32_t>(bmp.size()), 4);
  Put(bmp, 10, 54, 4);
  Put(bmp, 14, 40, 4);
  Put(bmp, 18, 2, 4);
  Put(bmp, 22, 2, 4);
  Put(bmp, 26, 1, 2);
  Put(bmp, 28, 24, 2);
  for (std::size_t i = 54; i < bmp.size(); ++i) bmp[i] = static_cast<char>(i * 7);
  return bmp;
}

class LayoutPreviewTest : public ::testing::Test {
 protected:
  // The bytes in a file behind a prefix, opened and placed after the prefix.
  std::unique_ptr<CBinFile> FileWith(const std::string& prefix, const std::string& bytes) {
    path_ = (fs::path(std::getenv("LUMAFORM_DATA")) / "preview.bin").string();
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << prefix << bytes;
    auto file = CBinFile::Open(path_, 0);
    if (file) file->Seek(static_cast<std::int64_t>(prefix.size()), CBinFile::begin);
    return file;
  }
  static std::string Bytes(HGLOBAL block) {
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
  }
  std::string path_;
};

TEST_F(LayoutPreviewTest, ABmpPreviewReadsBackAsThePackedBitmapWritten) {
  const std::string bmp = SmallBmp();
  auto file = FileWith("LAYOUT", bmp + "rest of the layout");
  HGLOBAL dib = ReadBmpPreview(*file, 0);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(Bytes(dib), bmp.substr(14));
  GlobalFree(dib);
  EXPECT_EQ(file->Tell(), static_cast<std::int64_t>(6 + bmp.size()));
}

TEST_F(LayoutPreviewTest, CutShortOrForeignPreviewBlocksAreRefused) {
  const std::string bmp = SmallBmp();
  std::string foreign = bmp;
  foreign[0] = 'X';
  std::string huge = bmp;
  Put(huge, 2, 0xFFFFFFF0u, 4);
  for (const std::string& bytes :
       {bmp.substr(0, bmp.size() - 1), bmp.substr(0, 10), foreign, huge, std::string()}) {
    auto file = FileWith("", bytes);
    EXPECT_EQ(ReadBmpPreview(*file, 0), nullptr);
  }
  // A JPEG block longer than the file, or one that is no image.
  auto file = FileWith("", "not a picture");
  EXPECT_EQ(ReadJpegPreview(*file, 0, 100), nullptr);
  file = FileWith("", "not a picture");
  EXPECT_EQ(ReadJpegPreview(*file, 0, 13), nullptr);
}

TEST_F(LayoutPreviewTest, AJpegPreviewBecomesA24BitPackedBitmap) {
  CLeadBitmap image;
  ASSERT_EQ(image.Create(8, 4, 24), LEAD_SUCCESS);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) image.SetPixel(x, y, y < 2 ? 0xFFFF0000u : 0xFF0000FFu);
  const std::string jpegPath = (fs::path(std::getenv("LUMAFORM_DATA")) / "preview.jpg").string();
  ASSERT_EQ(image.SaveFile(jpegPath, 10, 90, nullptr), LEAD_SUCCESS);
  std::ifstream in(jpegPath, std::ios::binary);
  const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  auto file = FileWith("HEAD", jpeg);
  HGLOBAL dib = ReadJpegPreview(*file, 0, jpeg.size());
  ASSERT_NE(dib, nullptr);
  const std::string bytes = Bytes(dib);
  GlobalFree(dib);
  ASSERT_EQ(bytes.size(), 40u + 4 * 24);
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  EXPECT_EQ(u32(0), 40u);
  EXPECT_EQ(u32(4), 8u);
  EXPECT_EQ(u32(8), 4u);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[14]), 24);
  // Bottom-up rows: the first stored row is the blue bottom of the image,
  // the last the red top (bytes blue, green, red).
  EXPECT_GT(static_cast<std::uint8_t>(bytes[40]), 200);
  EXPECT_LT(static_cast<std::uint8_t>(bytes[42]), 60);
  EXPECT_GT(static_cast<std::uint8_t>(bytes[40 + 3 * 24 + 2]), 200);
  EXPECT_LT(static_cast<std::uint8_t>(bytes[40 + 3 * 24]), 60);
}

}  // namespace
