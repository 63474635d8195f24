// The picture forms of the clipboard: DIBs as their writers lay them out
// (rows after the header, after a colour slot the header does not count,
// top-down or bottom-up) read to the same pixels, and a DIB written from an
// image reads back to it.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/system/ClipboardImages.h"

namespace {

// A 2 x 2 DIB of 32 bits: red, green on the top row, blue, white below.
HGLOBAL Dib(std::size_t gap, bool topDown) {
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = 2;
  header.biHeight = topDown ? -2 : 2;
  header.biPlanes = 1;
  header.biBitCount = 32;
  const std::vector<std::uint8_t> top = {0, 0, 255, 0, 0, 255, 0, 0};
  const std::vector<std::uint8_t> bottom = {255, 0, 0, 0, 255, 255, 255, 0};
  HGLOBAL block = GlobalAlloc(GHND, 40 + gap + 16);
  auto* out = static_cast<std::uint8_t*>(GlobalLock(block));
  std::memcpy(out, &header, 40);
  std::memcpy(out + 40 + gap, (topDown ? top : bottom).data(), 8);
  std::memcpy(out + 48 + gap, (topDown ? bottom : top).data(), 8);
  GlobalUnlock(block);
  return block;
}

}  // namespace

TEST(ClipboardImagesTest, DibLayoutsReadToTheSamePixels) {
  struct Case {
    const char* what;
    std::size_t gap;
    bool topDown;
  };
  for (const Case& c : {Case{"bottom-up", 0, false}, Case{"top-down", 0, true},
                        Case{"top-down after a colour slot", 4, true}}) {
    SCOPED_TRACE(c.what);
    HGLOBAL dib = Dib(c.gap, c.topDown);
    const QImage image = ImageOfPackedDib(dib);
    ASSERT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(0, 1) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    // Written again, it reads back the same.
    HGLOBAL again = PackedDibOfImage(image);
    EXPECT_EQ(ImageOfPackedDib(again), image);
    EXPECT_FALSE(EncodePackedDib(dib, "PNG").isEmpty());
    GlobalFree(again);
    GlobalFree(dib);
  }
  // A header whose rows do not fit in the block reads as no image.
  HGLOBAL whole = Dib(0, false);
  HGLOBAL cut = GlobalAlloc(GHND, 44);
  std::memcpy(GlobalLock(cut), GlobalLock(whole), 44);
  GlobalUnlock(cut);
  GlobalUnlock(whole);
  EXPECT_TRUE(ImageOfPackedDib(cut).isNull());
  GlobalFree(cut);
  GlobalFree(whole);
}
