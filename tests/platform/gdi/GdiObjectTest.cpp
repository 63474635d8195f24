// Object handles, live counts, selection rules and regions.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"

namespace {

// All counts are compared with a snapshot taken at the start, so objects still alive from
// elsewhere in the process do not disturb the result. The dead handles are kept in their variables
// to be tried again at the end.
TEST(GdiObjects, CountsReturnToTheirStartAfterDeletion) {
  const GdiObjectCounts start = GdiLiveObjectCounts();
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_DASH, 0, RGB(1, 2, 3));
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
  HRGN rgn = CreateRectRgn(0, 0, 4, 4);
  HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
  GdiObjectCounts now = GdiLiveObjectCounts();
  EXPECT_EQ(now.dcs, start.dcs + 1);
  EXPECT_EQ(now.pens, start.pens + 1);
  EXPECT_EQ(now.brushes, start.brushes + 1);
  EXPECT_EQ(now.fonts, start.fonts + 1);
  EXPECT_EQ(now.regions, start.regions + 1);
  EXPECT_EQ(now.bitmaps, start.bitmaps + 1);

  // Selected objects cannot be deleted; stock objects are never counted.
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  // Both objects are still selected into dc, so these deletions must fail and leave them alive.
  // The loop below deletes the same handles successfully once the old pen and bitmap are back.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(bm));
  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, bm), nullptr);  // one DC at a time
  DeleteDC(other);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
  for (HGDIOBJ o :
       {static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(font),
        static_cast<HGDIOBJ>(rgn), static_cast<HGDIOBJ>(bm)})
    EXPECT_TRUE(DeleteObject(o));
  EXPECT_TRUE(DeleteDC(dc));
  now = GdiLiveObjectCounts();
  EXPECT_EQ(now.Total(), start.Total());
  // rfind with position 0 can match only at the very start, so this is a starts-with test: 0 on a
  // match, npos otherwise.
  EXPECT_EQ(GdiLiveObjectReport().rfind("DC ", 0), 0u);

  // Stale handles are refused, not read.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(DeleteDC(dc));
}

TEST(GdiObjects, GetObjectDescribesWhatWasMade) {
  LOGBRUSH lb{BS_SOLID, RGB(9, 8, 7), 0};
  HPEN pen =
      ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, 6, &lb, 0, nullptr);
  EXTLOGPEN elp{};
  ASSERT_GT(GetObject(pen, sizeof elp, &elp), 0);
  EXPECT_EQ(elp.elpWidth, 6u);
  EXPECT_EQ(elp.elpColor, RGB(9, 8, 7));
  EXPECT_EQ(GetObjectType(pen), OBJ_EXTPEN);
  DeleteObject(pen);
  // A cosmetic pen must have width 1, so width 3 yields no pen and there is nothing to delete.
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &lb, 0, nullptr), nullptr);

  BITMAPINFO info{};
  // The fields are positional: 5 wide, height -7, one plane, 32 bits. The negative height means
  // seven rows stored top-down, and GetObject must hand the sign back in biHeight.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, -7, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  EXPECT_EQ(ds.dsBmih.biHeight, -7);
  DeleteObject(dib);
}

TEST(GdiRegions, CombineAndTest) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  // CombineRgn needs an existing region as its destination; each case overwrites what the one
  // before left in r.
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  struct Case {
    int mode;
    int complexity;
    RECT box;
    POINT in, out;
  };
  // The squares overlap in 5..10 on both axes. OR keeps the full 0..15 box although its corner at
  // (12, 2) is empty, and DIFF leaves an L whose box is still that of a. The COPY case shows that
  // right and bottom edges are exclusive: (9, 9) is inside, (10, 10) is not.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {7, 7}, {3, 3}},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, {12, 12}, {12, 2}},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, {2, 2}, {7, 7}},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, {2, 7}, {7, 7}},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, {9, 9}, {10, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.complexity) << c.mode;
    RECT box;
    GetRgnBox(r, &box);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
    EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y)) << c.mode;
    EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y)) << c.mode;
  }
  // The destination may be a source; an empty result is NULLREGION.
  EXPECT_EQ(CombineRgn(a, a, a, RGN_DIFF), NULLREGION);
  EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
  // Polygon regions follow the fill mode.
  const POINT star[] = {{10, 1}, {16, 18}, {1, 7}, {19, 7}, {4, 18}};
  HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE);
  HRGN wind = CreatePolygonRgn(star, 5, WINDING);
  // The star's outline winds twice around its centre. Two is even, so ALTERNATE leaves (10, 10)
  // out, while WINDING fills any non-zero count. The tip at (10, 4) is enclosed once and is
  // filled.
  EXPECT_FALSE(PtInRegion(alt, 10, 10));
  EXPECT_TRUE(PtInRegion(wind, 10, 10));
  EXPECT_TRUE(PtInRegion(alt, 10, 4));
  for (HRGN h : {a, b, r, alt, wind}) DeleteObject(h);
}

}  // namespace
