// DIB sections, row order, blits, raster operations, DIB transfers and the
// alpha bytes drawing leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files/MappedFile.h"
#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

BITMAPINFO Header32(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TEST(GdiDib, BottomUpRowsAreStoredLastRowFirst) {
  GdiTestSurface s(4, 3, /*topDown=*/false);
  SetPixel(s.dc(), 1, 0, RGB(255, 0, 0));
  const auto* words = static_cast<const std::uint32_t*>(s.bits());
  EXPECT_EQ(words[2 * 4 + 1] & 0xFFFFFF, 0x00FF0000u);  // device row 0 = memory row 2
  MoveToEx(s.dc(), 0, 2, nullptr);
  LineTo(s.dc(), 4, 2);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(words[x] & 0xFFFFFF, 0u);
  // Writing the memory is seen through the DC.
  static_cast<std::uint32_t*>(s.bits())[4 * 1 + 3] = 0x000000FF;
  EXPECT_EQ(GetPixel(s.dc(), 3, 1), RGB(0, 0, 255));
}

TEST(GdiDib, TwentyFourBitSectionsDraw) {
  BITMAPINFO info = Header32(3, 2);
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bm, nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  SetPixel(dc, 2, 0, RGB(1, 2, 3));
  const auto* bytes = static_cast<const std::uint8_t*>(bits);
  // Rows of 9 bytes padded to 12; device row 0 is the second memory row.
  EXPECT_EQ(bytes[12 + 6], 3);
  EXPECT_EQ(bytes[12 + 7], 2);
  EXPECT_EQ(bytes[12 + 8], 1);
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(1, 2, 3));
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
}

TEST(GdiAlpha, DrawingWritesZeroAlphaAndRopsKeepTheirLogic) {
  GdiTestSurface s(8, 8);
  RECT r{0, 0, 2, 2};
  FillRect(s.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(s.At(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(s.At(2, 0), 0xFFFFFFFFu);  // untouched pixels keep theirs
  PatBlt(s.dc(), 0, 0, 8, 1, BLACKNESS);
  EXPECT_EQ(s.At(5, 0), 0x00000000u);
  PatBlt(s.dc(), 0, 0, 8, 1, WHITENESS);
  EXPECT_EQ(s.At(5, 0), 0xFFFFFFFFu);
  s.Fill(0x80102030);
  PatBlt(s.dc(), 2, 2, 3, 3, DSTINVERT);
  EXPECT_EQ(s.At(3, 3), ~0x80102030u);
  EXPECT_EQ(s.At(1, 1), 0x80102030u);
  EXPECT_EQ(s.At(5, 5), 0x80102030u);
  PatBlt(s.dc(), 2, 2, 3, 3, DSTINVERT);
  EXPECT_EQ(s.At(3, 3), 0x80102030u);
  InvertRect(s.dc(), &r);
  InvertRect(s.dc(), &r);
  EXPECT_EQ(s.At(0, 0), 0x80102030u);
  // PATINVERT with a black brush changes nothing; with white it inverts colour only.
  SelectObject(s.dc(), GetStockObject(WHITE_BRUSH));
  PatBlt(s.dc(), 0, 0, 1, 1, PATINVERT);
  EXPECT_EQ(s.At(0, 0), 0x80EFDFCFu);
}

// Black, white and the solid brush are filled straight along the rows; the
// same operations given by their table byte alone take the per-pixel path,
// and both must leave the same pixels, clipped or not, on either row order.
TEST(GdiAlpha, SolidPatternFillsMatchThePerPixelPath) {
  const DWORD rops[] = {PATCOPY, BLACKNESS, WHITENESS};
  struct Case {
    int x, y, w, h;
    bool clipped, topDown;
  };
  const Case cases[] = {
      {3, 2, 20, 15, false, true}, {-4, -3, 40, 30, false, false}, {25, 20, -18, -12, false, true},
      {1, 1, 28, 22, true, true},  {-5, 4, 50, 30, true, false},
  };
  const POINT triangle[] = {{2, 1}, {29, 6}, {9, 23}};
  for (const Case& c : cases) {
    for (const DWORD rop : rops) {
      GdiTestSurface fast(32, 24, c.topDown), general(32, 24, c.topDown);
      HBRUSH brush = CreateSolidBrush(RGB(12, 200, 77));
      for (GdiTestSurface* s : {&fast, &general}) {
        s->Fill(0x80102030u);
        SelectObject(s->dc(), brush);
        if (c.clipped) {
          // A triangle with a square hole: rows of one and of two spans.
          HRGN clip = CreatePolygonRgn(triangle, 3, ALTERNATE);
          HRGN hole = CreateRectRgn(10, 8, 14, 12);
          CombineRgn(clip, clip, hole, RGN_DIFF);
          SelectClipRgn(s->dc(), clip);
          DeleteObject(hole);
          DeleteObject(clip);
        }
      }
      ASSERT_TRUE(PatBlt(fast.dc(), c.x, c.y, c.w, c.h, rop));
      ASSERT_TRUE(PatBlt(general.dc(), c.x, c.y, c.w, c.h, rop & 0x00FF0000u));
      EXPECT_EQ(fast.Snapshot(), general.Snapshot()) << "rop " << std::hex << rop << " at " << c.x;
      EXPECT_NE(fast.Snapshot(), std::vector<std::uint32_t>(32 * 24, 0x80102030u));
      for (GdiTestSurface* s : {&fast, &general})
        SelectObject(s->dc(), GetStockObject(WHITE_BRUSH));
      DeleteObject(brush);
    }
  }
}

TEST(GdiBlit, CopiesMixAndStretch) {
  GdiTestSurface src(4, 4);
  GdiTestSurface dst(8, 8);
  for (int i = 0; i < 16; ++i)
    static_cast<std::uint32_t*>(src.bits())[i] = 0x7F000000u | (i * 0x10101u);
  ASSERT_TRUE(BitBlt(dst.dc(), 2, 3, 4, 4, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(2, 3), src.At(0, 0));  // alpha copied as well
  EXPECT_EQ(dst.At(5, 6), src.At(3, 3));
  EXPECT_EQ(dst.At(6, 6), 0xFFFFFFFFu);
  ASSERT_TRUE(BitBlt(dst.dc(), 2, 3, 4, 4, src.dc(), 0, 0, SRCINVERT));
  EXPECT_EQ(dst.At(3, 4), 0u);
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 1, 1, NOTSRCCOPY));
  EXPECT_EQ(dst.At(0, 0), ~src.At(1, 1));
  // Doubling and mirroring.
  ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 8, src.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(dst.At(7, 7), src.At(3, 3));
  EXPECT_EQ(dst.At(1, 0), src.At(0, 0));
  ASSERT_TRUE(StretchBlt(dst.dc(), 3, 0, -4, 4, src.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), src.At(3, 0));
  EXPECT_EQ(dst.At(3, 2), src.At(0, 2));
  // Overlapping copy within one surface moves the block intact.
  ASSERT_TRUE(BitBlt(src.dc(), 1, 0, 3, 4, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(src.At(1, 0) & 0xFFFFFF, 0u);
  EXPECT_EQ(src.At(3, 0) & 0xFFFFFF, 0x020202u);
}

TEST(GdiAlpha, AlphaBlendReadsPremultipliedSource) {
  GdiTestSurface src(1, 1);
  GdiTestSurface dst(1, 1);
  static_cast<std::uint32_t*>(src.bits())[0] = 0x80800000;  // half-covered red, premultiplied
  dst.Fill(0x00FFFFFF);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bf));
  const std::uint32_t p = dst.At(0, 0);
  EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);  // red: 0x80 + 0xFF * 0x7F / 0xFF
  EXPECT_EQ(p & 0xFF, 0x7Fu);
  EXPECT_EQ(p >> 24, 0x80u);
  // A constant alpha of 0 leaves the destination; a source rectangle outside fails.
  bf.SourceConstantAlpha = 0;
  ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bf));
  EXPECT_EQ(dst.At(0, 0), p);
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 1, bf));
}

TEST(GdiDib, DibTransfersKeepRowOrder) {
  // A bottom-up 2x3 source: memory row 0 is the bottom row.
  const std::uint32_t pixels[6] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006};
  BITMAPINFO info = Header32(2, 3);
  GdiTestSurface s(4, 4);
  ASSERT_EQ(StretchDIBits(s.dc(), 0, 0, 2, 3, 0, 0, 2, 3, pixels, &info, DIB_RGB_COLORS, SRCCOPY),
            3);
  EXPECT_EQ(s.Rgb(0, 0), 0x000005u);
  EXPECT_EQ(s.Rgb(1, 2), 0x000002u);
  // The bottom-up source rectangle counts from the bottom: y 1 is the middle row.
  s.Fill(0xFFFFFFFF);
  StretchDIBits(s.dc(), 0, 0, 2, 1, 0, 1, 2, 1, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(s.Rgb(0, 0), 0x000003u);

  // SetDIBits then GetDIBits in the other row order.
  HBITMAP bm = CreateCompatibleBitmap(s.dc(), 2, 3);
  ASSERT_EQ(SetDIBits(s.dc(), bm, 0, 3, pixels, &info, DIB_RGB_COLORS), 3);
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(s.dc(), bm, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.bmiHeader.biWidth, 2);
  EXPECT_EQ(query.bmiHeader.biBitCount, 32);
  EXPECT_EQ(query.bmiHeader.biSizeImage, 24u);
  BITMAPINFO top = Header32(2, -3);
  std::uint32_t out[6] = {};
  ASSERT_EQ(GetDIBits(s.dc(), bm, 0, 3, out, &top, DIB_RGB_COLORS), 3);
  EXPECT_EQ(out[0], 0x000005u);
  EXPECT_EQ(out[5], 0x000002u);
  DeleteObject(bm);
}

TEST(GdiDib, RefusesWhatItCannotHold) {
  BITMAPINFO info = Header32(0, 4);
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  info = Header32(4, 4);
  info.bmiHeader.biBitCount = 16;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  info = Header32(1 << 16, 1 << 15);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

// A section over a file mapping draws on the mapped bytes from the offset;
// a mapping too small, an unaligned offset or a closed mapping is refused.
TEST(GdiDib, SectionOverAFileMapping) {
  const std::string path = std::string(std::getenv("LUMAFORM_DATA")) + "/dib-section.map";
  MappedFile mapping;
  ASSERT_TRUE(mapping.Open(path, 8 + 4 * 2 * 4));
  BITMAPINFO info = Header32(4, -2);
  void* bits = nullptr;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, &mapping, 2), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, &mapping, 12), nullptr);
  HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, &mapping, 8);
  ASSERT_NE(bm, nullptr);
  EXPECT_EQ(bits, mapping.Data() + 8);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  SetPixel(dc, 1, 1, RGB(1, 2, 3));
  // Top-down: device row 1 is the second memory row.
  EXPECT_EQ(mapping.Data()[8 + 16 + 4], 3);
  EXPECT_EQ(mapping.Data()[8 + 16 + 6], 1);
  SelectObject(dc, old);
  DeleteObject(bm);
  DeleteDC(dc);
  mapping.Close();
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, &mapping, 0), nullptr);
  std::remove(path.c_str());
}

}  // namespace
