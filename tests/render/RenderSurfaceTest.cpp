// Render surfaces: creation and its failures, row order and pixel access,
// alpha over the used rectangle, GDI drawing into file-mapped pixels,
// copies and blits, the current-surface stack and the buffer accounting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "render/RenderSurfaceError.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The pixel of device row y, column x.
DWORD Pixel(CDIBRenderSurface& s, int x, int y) { return *s.GetPixelPtrChecked(x, y); }

int CountPixels(CDIBRenderSurface& s, DWORD value) {
  int n = 0;
  for (int y = 0; y < s.GetHeight(); ++y)
    for (int x = 0; x < s.GetWidth(); ++x) n += Pixel(s, x, y) == value;
  return n;
}

void Fill(CDIBRenderSurface& s, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(s.GetMemDC(), &r, brush);
  DeleteObject(brush);
}

class ScopedOutputRendering {
 public:
  ScopedOutputRendering() { SetPrintingForOutput(true); }
  ~ScopedOutputRendering() { SetPrintingForOutput(false); }
};

TEST(RenderSurfaceTest, CreateMakesWhitePixelsAndAZeroSizeKeepsTheOldOnes) {
  CDIBRenderSurface s;
  EXPECT_FALSE(s.IsAllocated());
  ASSERT_TRUE(s.Create(6, 4, 0, "test"));
  EXPECT_EQ(s.GetBufferSize(), 6u * 4 * 4);
  EXPECT_EQ(Pixel(s, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(CountPixels(s, Pixel(s, 0, 0)), 24);
  EXPECT_EQ(s.GetHeader().biSize, 44u);
  EXPECT_EQ(s.GetHeader().biHeight, 4);
  BYTE* bits = s.GetBits();
  EXPECT_FALSE(s.Create(0, 10, 0, "zero"));
  EXPECT_FALSE(s.Create(10, 0, 0, "zero"));
  EXPECT_EQ(s.GetBits(), bits);
  EXPECT_EQ(s.GetWidth(), 6);
  // RS_TRANS clears alpha, RS_NOCLEAR leaves the new pixels black.
  ASSERT_TRUE(s.Create(3, 3, RS_TRANS | RS_NOCLEAR, "clear"));
  EXPECT_EQ(CountPixels(s, 0), 9);
  EXPECT_TRUE(s.IsFullyTransparent());
}

TEST(RenderSurfaceTest, RowOrderAndPixelAccess) {
  struct Case {
    DWORD flags;
    bool topDown;
  } cases[] = {{0, false}, {RS_TOPDOWN, true}, {RS_TOPDOWN | RS_BOTTOMUP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CDIBRenderSurface s;
    ASSERT_TRUE(s.Create(5, 3, c.flags, "rows"));
    EXPECT_EQ(s.IsTopDown(), c.topDown);
    DWORD* first = s.GetBitsInt();
    EXPECT_EQ(s.GetScanLine(c.topDown ? 0 : 2), first);
    EXPECT_EQ(s.GetRowStride(), c.topDown ? 5 : -5);
    EXPECT_EQ(s.GetScanLine(-1), nullptr);
    EXPECT_EQ(s.GetScanLine(3), nullptr);
    EXPECT_EQ(s.GetPixelPtrChecked(5, 0), nullptr);
    // The scan cursor walks the rows by the signed stride.
    DWORD* row = s.SetScanRow(0, 3);
    std::vector<DWORD*> rows;
    for (; row; row = s.NextScanRow()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], s.GetScanLine(2));
    // GDI row 0 is the top of the picture whatever the memory order.
    Fill(s, RECT{0, 0, 5, 1}, RGB(255, 0, 0));
    EXPECT_EQ(Pixel(s, 2, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Pixel(s, 2, 1) & 0xFFFFFF, 0xFFFFFFu);
  }
}

TEST(RenderSurfaceTest, AlphaOnlyWithinTheUsedRectangle) {
  CDIBRenderSurface s;
  ASSERT_TRUE(s.Create(10, 10, RS_TRANS, "alpha"));
  s.SetUsedRect(2, 2, 5, 5);
  s.SetOpaque(nullptr);
  int opaque = 0;
  const DWORD* p = s.GetBitsInt();
  for (int i = 0; i < 100; ++i) opaque += (p[i] >> 24) == 0xFF;
  EXPECT_EQ(opaque, 9);
  EXPECT_TRUE(s.IsFullyOpaque());
  const RECT one{2, 2, 3, 3};
  s.ClearAlpha();
  s.SetOpaque(&one);
  EXPECT_FALSE(s.IsFullyOpaque());
  EXPECT_FALSE(s.IsFullyTransparent());
  // A surface without pixels counts as opaque and ignores the calls.
  CDIBRenderSurface empty;
  empty.SetOpaque(nullptr);
  empty.ClearAlpha();
  EXPECT_TRUE(empty.IsFullyOpaque());
  EXPECT_EQ(empty.GetScanLine(0), nullptr);
}

TEST(RenderSurfaceTest, GdiDrawingReachesFileMappedPixels) {
  std::string file;
  {
    CDIBRenderSurface s;
    ASSERT_TRUE(s.Create(8, 8, RS_FILEMAPPED | RS_TOPDOWN, "mapped"));
    file = s.GetMappingFileName();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::filesystem::path(file).filename().string().rfind("ren", 0), 0u);
    ASSERT_NE(s.GetBitmapHandle(), nullptr);
    Fill(s, RECT{0, 0, 8, 2}, RGB(0, 0, 255));
    EXPECT_EQ(Pixel(s, 3, 1) & 0xFFFFFF, 0x0000FFu);
    // The pixels are the file's bytes: the first row, top-down, is blue.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 8u * 8 * 4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);  // blue
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 0x00);  // red
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RenderSurfaceTest, ASurfaceOverTheCallersRowsDrawsIntoThemAndLetsThemGo) {
  ScopedOutputRendering output;
  const int buffers = CDIBRenderSurface::GetAccountedBufferCount();
  // Two guard words around the caller's 4 x 3 pixels.
  std::vector<DWORD> rows(14, 0x11223344u);
  DWORD* pixels = rows.data() + 1;
  {
    CDIBRenderSurface s;
    ASSERT_TRUE(s.CreateOverRows(pixels, 4, 3, RS_NOCLEAR, "rows"));
    EXPECT_TRUE(s.IsTopDown());
    EXPECT_EQ(s.GetBits(), reinterpret_cast<BYTE*>(pixels));
    EXPECT_EQ(CDIBRenderSurface::GetAccountedBufferCount(), buffers);
    // Nothing is filled; GDI drawing reaches the rows, top row first.
    EXPECT_EQ(pixels[0], 0x11223344u);
    Fill(s, RECT{0, 0, 4, 1}, RGB(0, 0, 255));
    EXPECT_EQ(pixels[3] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(pixels[4], 0x11223344u);
    // A Create of the same size and kind keeps them, as a render does.
    ASSERT_TRUE(s.Create(4, 3, RS_TOPDOWN | RS_NOCLEAR, "again"));
    EXPECT_EQ(s.GetBits(), reinterpret_cast<BYTE*>(pixels));
    // Nor may a scratch file take them.
    const auto flushing = Globals.FlushBitmapsToDisk;
    Globals.FlushBitmapsToDisk = 1;
    EXPECT_EQ(s.HandOverPixels(), nullptr);
    Globals.FlushBitmapsToDisk = flushing;
    // Another size makes pixels of the surface's own, white; the rows stay.
    ASSERT_TRUE(s.Create(5, 3, RS_TOPDOWN, "own"));
    EXPECT_NE(s.GetBits(), reinterpret_cast<BYTE*>(pixels));
    EXPECT_EQ(CountPixels(s, 0xFFFFFFFFu) + CountPixels(s, 0x00FFFFFFu), 15);
    EXPECT_EQ(pixels[3] & 0xFFFFFF, 0x0000FFu);
    ASSERT_TRUE(s.CreateOverRows(pixels, 4, 3, 0, "rows"));
  }
  // Freed with the surface, the rows are the caller's as they were.
  EXPECT_EQ(rows.front(), 0x11223344u);
  EXPECT_EQ(rows.back(), 0x11223344u);
  EXPECT_EQ(pixels[3] & 0xFFFFFF, 0x0000FFu);
  CDIBRenderSurface none;
  EXPECT_FALSE(none.CreateOverRows(nullptr, 4, 3, 0, "none"));
  EXPECT_FALSE(none.CreateOverRows(pixels, 0, 3, 0, "none"));
  EXPECT_EQ(none.GetBits(), nullptr);
}

TEST(RenderSurfaceTest, CopiesAndBlits) {
  CDIBRenderSurface source, copy, empty;
  ASSERT_TRUE(source.Create(4, 3, RS_TOPDOWN, "source"));
  Fill(source, RECT{0, 0, 4, 3}, RGB(255, 0, 0));
  EXPECT_EQ(copy.CopyFrom(&source), 1);
  EXPECT_EQ(copy.GetWidth(), 4);
  EXPECT_EQ(CountPixels(copy, Pixel(source, 0, 0)), 12);
  EXPECT_NE(copy.GetFlags() & RS_COPY, 0u);
  EXPECT_EQ(copy.CopyFrom(&empty), 0);

  CDIBRenderSurface target;
  ASSERT_TRUE(target.Create(10, 10, 0, "target"));
  const DWORD white = Pixel(target, 0, 0);
  source.BlitToDCAt(target.GetMemDC(), 2, 3);
  EXPECT_EQ(CountPixels(target, white), 100 - 12);
  EXPECT_EQ(Pixel(target, 2, 3), Pixel(source, 0, 0));
  EXPECT_EQ(Pixel(target, 5, 5), Pixel(source, 3, 2));
  EXPECT_EQ(Pixel(target, 6, 5), white);
  EXPECT_EQ(Pixel(target, 5, 6), white);
  // Blits from a surface without pixels do nothing.
  empty.BlitToDCAt(target.GetMemDC(), 0, 0);
  EXPECT_EQ(Pixel(target, 0, 0), white);
}

// No surface current for the life of the object, as at the program's
// start: a layout view drawn before leaves the display current. The surface
// current before comes back at the end.
class NoCurrentSurface {
 public:
  NoCurrentSurface() : kept_(GetCurrentRenderSurface()) { SetCurrentRenderSurface(nullptr); }
  ~NoCurrentSurface() { SetCurrentRenderSurface(kept_); }
  NoCurrentSurface(const NoCurrentSurface&) = delete;
  NoCurrentSurface& operator=(const NoCurrentSurface&) = delete;

 private:
  CRenderSurface* kept_;
};

TEST(RenderSurfaceTest, DrawBracketBlitsToTheTargetAndRestoresTheSurface) {
  NoCurrentSurface none;
  CDIBRenderSurface display, window;
  ASSERT_TRUE(window.Create(6, 6, 0, "window"));
  ASSERT_TRUE(display.Create(6, 6, 0, "display"));
  HDC dc = display.BeginDraw(window.GetMemDC(), true);
  EXPECT_EQ(dc, display.GetMemDC());
  EXPECT_EQ(GetCurrentRenderSurface(), &display);
  Fill(display, RECT{0, 0, 6, 6}, RGB(0, 255, 0));
  EXPECT_EQ(display.EndDrawAndBlit(), window.GetMemDC());
  EXPECT_FALSE(display.IsAttached());
  EXPECT_EQ(GetCurrentRenderSurface(), nullptr);
  EXPECT_EQ(Pixel(window, 5, 5) & 0xFFFFFF, 0x00FF00u);
}

TEST(RenderSurfaceTest, CurrentSurfaceStackRestoresInOrder) {
  NoCurrentSurface none;
  CDIBRenderSurface a, b;
  a.CreateNamed(RECT{0, 0, 10, 10}, 0, "a");
  b.CreateNamed(RECT{5, 5, 8, 8}, 0, "b");
  SetPaintRects(RECT{1, 2, 3, 4});
  a.MakeCurrent();
  b.MakeCurrent();
  EXPECT_EQ(GetCurrentRenderSurface(), &b);
  EXPECT_EQ(GetPaintRect().left, 5);
  b.RestorePrevious();
  EXPECT_EQ(GetCurrentRenderSurface(), &a);
  EXPECT_EQ(GetPaintRect().right, 10);
  a.RestorePrevious();
  EXPECT_EQ(GetCurrentRenderSurface(), nullptr);
  EXPECT_EQ(GetPaintRect().bottom, 4);
  // Nothing left to restore.
  a.RestorePrevious();
  EXPECT_EQ(GetCurrentRenderSurface(), nullptr);
}

TEST(RenderSurfaceTest, AccountingAndFailuresWhileRenderingForOutput) {
  const int buffers = CDIBRenderSurface::GetAccountedBufferCount();
  const double megabytes = CDIBRenderSurface::GetAccountedMegabytes();
  {
    CDIBRenderSurface screen;
    ASSERT_TRUE(screen.Create(512, 512, 0, "screen"));
    EXPECT_EQ(CDIBRenderSurface::GetAccountedBufferCount(), buffers);
    // On screen a surface that cannot be made has no pixels, and no error.
    EXPECT_FALSE(screen.Create(40000, 40000, 0, "huge"));
    EXPECT_FALSE(screen.IsAllocated());
  }
  ScopedOutputRendering output;
  {
    CDIBRenderSurface strip;
    ASSERT_TRUE(strip.Create(512, 512, 0, "P blender cache"));
    EXPECT_EQ(CDIBRenderSurface::GetAccountedBufferCount(), buffers + 1);
    EXPECT_NEAR(CDIBRenderSurface::GetAccountedMegabytes(), megabytes + 1.0, 1e-9);
    try {
      strip.Create(40000, 40000, RS_FINAL, "huge");
      FAIL() << "no error raised";
    } catch (const CRenderSurfaceError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("40000 x 40000 pixels"), std::string::npos) << text;
      EXPECT_NE(text.find("Final"), std::string::npos) << text;
    }
    EXPECT_FALSE(strip.Create(40000, 40000, RS_QUIETOOM, "quiet"));
    EXPECT_EQ(CDIBRenderSurface::GetAccountedBufferCount(), buffers);
  }
  EXPECT_EQ(CDIBRenderSurface::GetAccountedBufferCount(), buffers);
  EXPECT_NEAR(CDIBRenderSurface::GetAccountedMegabytes(), megabytes, 1e-9);
}

TEST(RenderSurfaceTest, FlagNames) {
  EXPECT_STREQ(RenderSurfaceFlagsText(RS_TOPDOWN | RS_BITMAPOBJ | RS_CACHE),
               "RS_TOPDOWN RS_BITMAPOBJ ");
  EXPECT_STREQ(RenderSurfaceFlagsText(0), "");
}

}  // namespace
