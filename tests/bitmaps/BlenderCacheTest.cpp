// The blend record's cached rendering: its own screen surface kept for the
// client area, the output renderer's lent strip surfaces with their band
// offset, the copies in and out, and copies of records that never share it.
#include <gtest/gtest.h>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderCache.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

constexpr DWORD kRed = 0x00FF0000u;

void FillRect(GdiTestSurface& surface, const RECT& r, std::uint32_t value) {
  auto* bits = static_cast<std::uint32_t*>(surface.bits());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) bits[y * 100 + x] = value;
}

TEST(BlenderCache, ScreenCacheHoldsTheWindowPixelsAndKeepsItsSurfaceForTheClientArea) {
  const RECT client{0, 0, 100, 80};
  const RECT rect{10, 10, 30, 20};
  GdiTestSurface window(100, 80);
  FillRect(window, rect, 0xFF000000u | kRed);

  CBlenderCache cache;
  ASSERT_EQ(cache.Create(rect, client), 1);
  ASSERT_TRUE(cache.HasSurface());
  EXPECT_EQ(cache.pSurface->GetWidth(), 100);
  EXPECT_EQ(cache.pSurface->GetHeight(), 80);
  EXPECT_EQ(cache.nBandTop, 0);
  ASSERT_TRUE(cache.BltIntoCache(rect, window.dc(), SRCCOPY));
  window.Fill(0xFFFFFFFFu);
  ASSERT_TRUE(cache.BltFromCache(rect, window.dc(), SRCCOPY));
  EXPECT_EQ(window.Rgb(10, 10), kRed);
  EXPECT_EQ(window.Rgb(29, 19), kRed);
  EXPECT_EQ(window.Rgb(30, 20), 0xFFFFFFu);
  // Without scratch surfaces the scratch copies do nothing and succeed.
  EXPECT_TRUE(cache.BltIntoBackScratch(rect, window.dc(), SRCCOPY));

  // The surface is kept only while the cached rectangle is the client area.
  ASSERT_EQ(cache.Create(client, client), 1);
  CDIBRenderSurface* kept = cache.pSurface;
  EXPECT_FALSE(cache.Delete(&client));
  ASSERT_EQ(cache.Create(rect, client), 1);
  EXPECT_EQ(cache.pSurface, kept);
  EXPECT_EQ(cache.rcCache.right, 30);
  EXPECT_TRUE(cache.Delete(&client));
  EXPECT_FALSE(cache.HasSurface());
  EXPECT_TRUE(cache.Delete(nullptr));

  // No client area: no surface, and its size noted.
  EXPECT_EQ(cache.Create(rect, RECT{0, 0, 0, 0}), 0);
  EXPECT_FALSE(cache.HasSurface());
}

TEST(BlenderCache, OutputModeUsesTheLentStripSurfacesMovedByTheBand) {
  CDIBRenderSurface strip;
  ASSERT_TRUE(strip.Create(100, 30, 0, nullptr));
  BLENDOUTPUTSURFACES lent;
  lent.Cache = &strip;
  lent.BandTop = 50;
  CBlenderCache::SetOutputSurfaces(&lent);
  SetPrintingForOutput(true);

  GdiTestSurface page(100, 100);
  const RECT rect{5, 55, 15, 60};
  FillRect(page, rect, 0xFF000000u | kRed);
  CBlenderCache cache;
  ASSERT_EQ(cache.Create(rect, RECT{0, 0, 100, 100}), 1);
  EXPECT_EQ(cache.pSurface, &strip);
  EXPECT_EQ(cache.ToBand(rect).top, 5);
  EXPECT_EQ(cache.ToBandSlot(rect, 1)->bottom, 10);
  ASSERT_TRUE(cache.BltIntoCache(rect, page.dc(), SRCCOPY));
  EXPECT_EQ(strip.GetScanLine(5)[5] & 0xFFFFFF, kRed);
  // Deleting in output mode only marks the cache.
  cache.bValid = 1;
  EXPECT_FALSE(cache.Delete(nullptr));
  EXPECT_EQ(cache.bValid, 0);
  EXPECT_EQ(cache.pSurface, &strip);

  SetPrintingForOutput(false);
  CBlenderCache::SetOutputSurfaces(nullptr);
  EXPECT_TRUE(cache.Delete(nullptr));
  EXPECT_FALSE(cache.HasSurface());
  // Nothing lent: no cache in output mode.
  SetPrintingForOutput(true);
  EXPECT_EQ(cache.Create(rect, RECT{0, 0, 100, 100}), 0);
  SetPrintingForOutput(false);
}

TEST(BlenderCache, RecordsInvalidateAndNeverShareTheirCache) {
  CBlender blend;
  ASSERT_EQ(blend.m_Cache.Create(RECT{0, 0, 10, 10}, RECT{0, 0, 40, 40}), 1);
  blend.m_Cache.bValid = 1;
  blend.Invalidate();
  EXPECT_EQ(blend.m_Cache.bValid, 0);
  EXPECT_EQ(blend.RebuildMark, 1);

  CBlender assigned;
  assigned = blend;
  CBlender copied(blend);
  EXPECT_FALSE(assigned.m_Cache.HasSurface());
  EXPECT_FALSE(copied.m_Cache.HasSurface());
  EXPECT_TRUE(blend.m_Cache.HasSurface());
  // A reset record gives its surface up.
  blend.Init(false, 0, 0, nullptr);
  EXPECT_FALSE(blend.m_Cache.HasSurface());
}

}  // namespace
