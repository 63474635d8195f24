// The off-screen bitmap: a width of 0 keeping the stored width, EnsureSize
// keeping its buffer for the same size and refusing 2^30 pixels without
// losing the bitmap, a copy outliving its source, the clipboard hand-over
// emptying the object, a BMP written and read back equal, and BMP files of
// another size or with sizes past their end refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/system/Clipboard.h"
#include "platform/system/GlobalMemory.h"
#include "render/offscreen/OffscreenBitmap.h"
#include "tests/support/TestFolder.h"

namespace {

// The bitmap's pixels as 32-bit values, top row first.
std::vector<std::uint32_t> Pixels(HBITMAP bitmap, int width, int height) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC dc = CreateCompatibleDC(nullptr);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), out.data(), &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  for (std::uint32_t& p : out) p &= 0xFFFFFF;
  return out;
}

// A 3 x 2 picture: the bottom row red, green, blue; the top row grey.
void Paint(COffscreenBitmap& b) {
  const std::uint32_t rows[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x808080, 0x808080};
  b.SetPixels(rows);
}

class OffscreenBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = FreshTestFolder("offscreen"); }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

TEST_F(OffscreenBitmapTest, CreateKeepsTheStoredSizeForZeroAndEnsureSizeKeepsItsBuffer) {
  COffscreenBitmap b;
  EXPECT_FALSE(b.IsCreated());
  b.Create(30, 20, nullptr);
  b.Recreate(0, 10, nullptr);
  EXPECT_EQ(b.GetWidth(), 30);
  EXPECT_EQ(b.GetHeight(), 10);
  std::uint32_t* buffer = b.EnsureSize(8, 6, nullptr);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(b.EnsureSize(8, 6, nullptr), buffer);
  // 2^30 pixels or more: the out-of-memory exception, the bitmap kept.
  EXPECT_THROW(b.EnsureSize(1 << 15, 1 << 15, nullptr), std::bad_alloc);
  EXPECT_TRUE(b.IsCreated());
  EXPECT_EQ(b.GetWidth(), 8);
  EXPECT_EQ(b.GetPixels(), buffer);
  b.Destroy();
  EXPECT_FALSE(b.IsCreated());
  b.Destroy();  // an empty object: nothing
}

TEST_F(OffscreenBitmapTest, ACopyOutlivesItsSourceAndTheSourceOutlivesItsCopy) {
  auto source = std::make_unique<COffscreenBitmap>();
  source->Create(3, 2, nullptr);
  Paint(*source);
  const std::vector<std::uint32_t> painted = Pixels(source->GetBitmap(), 3, 2);
  EXPECT_EQ(painted[0], 0x808080u);
  EXPECT_EQ(painted[3], 0xFF0000u);
  std::unique_ptr<COffscreenBitmap> copy = source->Copy();
  ASSERT_NE(copy, nullptr);
  copy.reset();
  EXPECT_EQ(Pixels(source->GetBitmap(), 3, 2), painted);
  copy = source->Copy();
  source.reset();
  EXPECT_EQ(Pixels(copy->GetBitmap(), 3, 2), painted);
}

TEST_F(OffscreenBitmapTest, TheClipboardTakesThePictureAndTheObjectIsEmpty) {
  COffscreenBitmap b;
  b.Create(3, 2, nullptr);
  Paint(b);
  ASSERT_TRUE(b.CopyToClipboard());
  EXPECT_FALSE(b.IsCreated());
  EXPECT_EQ(b.GetDC(), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  HGLOBAL dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biWidth, 3);
  EXPECT_EQ(std::abs(header->biHeight), 2);
  GlobalUnlock(dib);
  CloseClipboard();
}

TEST_F(OffscreenBitmapTest, ABmpWrittenIsReadBackEqualAndOnlyAtItsSize) {
  COffscreenBitmap b;
  b.Create(3, 2, nullptr);
  Paint(b);
  const std::vector<std::uint32_t> painted = Pixels(b.GetBitmap(), 3, 2);
  const std::string path = Path("picture.bmp");
  ASSERT_TRUE(COffscreenBitmap::SaveDIB(path, b.GetBitmap(), 24));
  HBITMAP read = LoadDIBFile(path);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Pixels(read, 3, 2), painted);
  DeleteObject(read);

  COffscreenBitmap other;
  other.Create(5, 5, nullptr);
  HBITMAP before = other.GetBitmap();
  EXPECT_FALSE(other.LoadFileIfSize(path, 5, 5));
  EXPECT_EQ(other.GetBitmap(), before);
  EXPECT_TRUE(other.LoadFileIfSize(path, 3, 2));
  EXPECT_EQ(Pixels(other.GetBitmap(), 3, 2), painted);
  EXPECT_FALSE(COffscreenBitmap::SaveDIB(Path("missing/folder/x.bmp"), b.GetBitmap(), 24));
}

TEST_F(OffscreenBitmapTest, BmpFilesWhoseSizesPassTheirEndAreRefused) {
  COffscreenBitmap b;
  b.Create(3, 2, nullptr);
  Paint(b);
  const std::string path = Path("good.bmp");
  ASSERT_TRUE(COffscreenBitmap::SaveDIB(path, b.GetBitmap(), 24));
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> good((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 54u);
  auto put32 = [](std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  struct Case {
    const char* name;
    std::size_t at;
    std::uint32_t value;
  } cases[] = {
      {"file size past the end", 2, 1u << 30}, {"rows past the end", 10, 1u << 20},
      {"height past the end", 22, 100000},     {"width past the end", 18, 100000},
      {"colour table past the end", 46, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bad = good;
    put32(bad, c.at, c.value);
    EXPECT_EQ(LoadDIBMemory(bad.data(), bad.size()), nullptr);
  }
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 30);
  EXPECT_EQ(LoadDIBMemory(truncated.data(), truncated.size()), nullptr);
}

}  // namespace
