// Pixel rules of lines, shapes, mix modes, paths and clipping on memory DCs.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

// Colours here are 0x00RRGGBB with the alpha byte left out, so a surface filled with 0xFFFFFFFF
// still counts as white.
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;

// The cases are horizontal, vertical or exactly diagonal, so each step along the line moves by one
// whole pixel and the expected pixels need no rounding rule.
struct LineCase {
  POINT from, to;
};

TEST(GdiLines, LightTheStartAndLeaveOutTheEnd) {
  const LineCase cases[] = {
      {{2, 5}, {10, 5}}, {{10, 5}, {2, 5}}, {{4, 1}, {4, 9}},
      {{4, 9}, {4, 1}},  {{1, 1}, {8, 8}},  {{8, 1}, {1, 8}},
  };
  for (const LineCase& c : cases) {
    GdiTestSurface s(12, 12);
    MoveToEx(s.dc(), c.from.x, c.from.y, nullptr);
    LineTo(s.dc(), c.to.x, c.to.y);
    // From (8, 1) to (1, 8) this gives 7 steps with sx -1 and sy 1: (8, 1) through (2, 7) must be
    // black and (1, 8) white.
    const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
    const int sx = (c.to.x > c.from.x) - (c.to.x < c.from.x);
    const int sy = (c.to.y > c.from.y) - (c.to.y < c.from.y);
    for (int i = 0; i < steps; ++i)
      EXPECT_EQ(s.Rgb(c.from.x + sx * i, c.from.y + sy * i), kBlack) << i;
    EXPECT_EQ(s.Rgb(c.to.x, c.to.y), kWhite);
    // The total rules out stray pixels beside the line, which the checks along it would miss.
    EXPECT_EQ(s.CountNot(kWhite), steps);
    // The current position moves onto the end point although that pixel stays unlit, so a
    // following LineTo would light it as its own start.
    POINT pos;
    GetCurrentPositionEx(s.dc(), &pos);
    EXPECT_EQ(pos.x, c.to.x);
    EXPECT_EQ(pos.y, c.to.y);
  }
}

TEST(GdiLines, PolylineSkipsItsLastPointAndPolygonLightsEveryCorner) {
  GdiTestSurface s(12, 12);
  const POINT pts[] = {{1, 1}, {8, 1}, {8, 6}};
  Polyline(s.dc(), pts, 3);
  EXPECT_EQ(s.Rgb(8, 1), kBlack);
  EXPECT_EQ(s.Rgb(8, 5), kBlack);
  EXPECT_EQ(s.Rgb(8, 6), kWhite);
  // The first segment lights x 1 to 7 on row 1, the second y 1 to 5 on column 8; the shared corner
  // belongs to the second alone.
  EXPECT_EQ(s.CountNot(kWhite), 7 + 5);

  GdiTestSurface t(12, 12);
  // With no brush, black can come only from the outline. The closing edge back to (1, 1) starts at
  // (8, 6) and therefore lights it, unlike in the polyline.
  SelectObject(t.dc(), GetStockObject(NULL_BRUSH));
  Polygon(t.dc(), pts, 3);
  EXPECT_EQ(t.Rgb(8, 6), kBlack);
  EXPECT_EQ(t.Rgb(1, 1), kBlack);
}

TEST(GdiShapes, RectangleCoversLeftTopToRightBottomMinusOne) {
  GdiTestSurface s(12, 12);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(s.dc(), red);
  Rectangle(s.dc(), 2, 2, 8, 6);
  // Outline on columns 2 and 7, rows 2 and 5; fill inside; nothing at 8 or 6.
  EXPECT_EQ(s.Rgb(2, 3), kBlack);
  EXPECT_EQ(s.Rgb(7, 3), kBlack);
  EXPECT_EQ(s.Rgb(4, 2), kBlack);
  EXPECT_EQ(s.Rgb(4, 5), kBlack);
  EXPECT_EQ(s.Rgb(4, 3), 0x00FF0000u);
  EXPECT_EQ(s.Rgb(8, 3), kWhite);
  EXPECT_EQ(s.Rgb(4, 6), kWhite);
  // Outline and red fill together cover columns 2 to 7 and rows 2 to 5.
  EXPECT_EQ(s.CountNot(kWhite), 6 * 4);
  // Without a pen the fill alone is one pixel smaller each way.
  s.Fill(0xFFFFFFFF);
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  Rectangle(s.dc(), 2, 2, 8, 6);
  // Now columns 2 to 6 and rows 2 to 4 are left, 15 pixels.
  EXPECT_EQ(s.CountNot(kWhite), 5 * 3);
  EXPECT_EQ(s.Rgb(2, 2), 0x00FF0000u);
  EXPECT_EQ(s.Rgb(7, 2), kWhite);
  // The brush is selected out before it is deleted, since an object still selected in a DC must
  // not be deleted.
  SelectObject(s.dc(), old);
  DeleteObject(red);
}

TEST(GdiShapes, FillRectFrameRectAndPolygonFillRules) {
  GdiTestSurface s(20, 20);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT r{2, 3, 6, 8};
  FillRect(s.dc(), &r, black);
  EXPECT_EQ(s.CountNot(kWhite), 4 * 5);
  s.Fill(0xFFFFFFFF);
  FrameRect(s.dc(), &r, black);
  // The 4 x 5 rectangle loses its 2 x 3 interior, which leaves a border one pixel wide of 14
  // pixels.
  EXPECT_EQ(s.CountNot(kWhite), 4 * 5 - 2 * 3);

  // A pentagram: its centre is filled with WINDING but not with ALTERNATE.
  const POINT star[] = {{10, 1}, {16, 18}, {1, 7}, {19, 7}, {4, 18}};
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), black);
  s.Fill(0xFFFFFFFF);
  // The outline winds twice round the centre: an even crossing count leaves a hole, a winding
  // number of 2 fills it. ALTERNATE has to come first, because the surface is not cleared between
  // the two fills.
  SetPolyFillMode(s.dc(), ALTERNATE);
  Polygon(s.dc(), star, 5);
  EXPECT_EQ(s.Rgb(10, 10), kWhite);
  SetPolyFillMode(s.dc(), WINDING);
  Polygon(s.dc(), star, 5);
  EXPECT_EQ(s.Rgb(10, 10), kBlack);
}

TEST(GdiShapes, AdjacentPolygonsShareNoPixel) {
  GdiTestSurface s(20, 20);
  SelectObject(s.dc(), GetStockObject(NULL_PEN));
  SelectObject(s.dc(), GetStockObject(BLACK_BRUSH));
  // R2_NOT ignores the brush colour and inverts what is there, so a pixel lit by both polygons
  // would turn white again. The polygons share the edge from (15, 3) to (4, 17).
  SetROP2(s.dc(), R2_NOT);
  const POINT a[] = {{1, 1}, {15, 3}, {4, 17}};
  const POINT b[] = {{15, 3}, {18, 18}, {4, 17}};
  Polygon(s.dc(), a, 3);
  const int first = s.CountNot(kWhite);
  Polygon(s.dc(), b, 3);
  // Inverting twice would leave white: the result equals the union filled
  // once only when no pixel belongs to both.
  GdiTestSurface u(20, 20);
  SelectObject(u.dc(), GetStockObject(NULL_PEN));
  SelectObject(u.dc(), GetStockObject(BLACK_BRUSH));
  const POINT whole[] = {{1, 1}, {15, 3}, {18, 18}, {4, 17}};
  Polygon(u.dc(), whole, 4);
  EXPECT_GT(first, 0);
  // Snapshots can be compared whole: inverting 0xFFFFFFFF gives 0, the same word that the black
  // copy fill writes, alpha included.
  EXPECT_EQ(s.Snapshot(), u.Snapshot());
}

TEST(GdiMixModes, XorAndNotXorDrawnTwiceRestoreEveryByte) {
  for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
    GdiTestSurface s(40, 40);
    // The unsigned product wraps, and the shift leaves 24 varied colour bits under a fixed alpha
    // of 0x80, so damage to any of the four bytes shows up.
    for (int i = 0; i < 40 * 40; ++i)
      static_cast<std::uint32_t*>(s.bits())[i] =
          0x80000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const auto before = s.Snapshot();
    HPEN thin = CreatePen(PS_SOLID, 0, RGB(20, 200, 90));
    LOGBRUSH lb{BS_SOLID, RGB(200, 10, 10), 0};
    HPEN wide =
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_MITER, 7, &lb, 0, nullptr);
    HPEN dotted = CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    SetROP2(s.dc(), rop);
    // Both passes draw the same shapes, so each pixel is hit an even number of times in total,
    // even where lines cross or pens overlap. Each of the three mixes undoes itself when repeated,
    // for example (d ^ p) ^ p = d.
    for (int pass = 0; pass < 2; ++pass) {
      const POINT zig[] = {{2, 2}, {30, 8}, {5, 20}, {35, 35}, {2, 2}};
      for (HPEN pen : {thin, wide, dotted}) {
        HGDIOBJ old = SelectObject(s.dc(), pen);
        Polyline(s.dc(), zig, 5);
        Ellipse(s.dc(), 5, 5, 30, 25);
        SelectObject(s.dc(), old);
      }
    }
    EXPECT_EQ(s.Snapshot(), before) << rop;
    DeleteObject(thin);
    DeleteObject(wide);
    DeleteObject(dotted);
  }
}

TEST(GdiMixModes, NotXorWithBlackInvertsColour) {
  GdiTestSurface s(10, 10);
  s.Fill(0x00123456);
  SetROP2(s.dc(), R2_NOTXORPEN);
  MoveToEx(s.dc(), 0, 0, nullptr);
  LineTo(s.dc(), 5, 0);
  // The default pen is black, so the mix is ~(d ^ 0) = ~d. At compares all 32 bits: 0x00123456
  // becomes 0xFFEDCBA9.
  EXPECT_EQ(s.At(0, 0), ~0x00123456u);
}

TEST(GdiPaths, FillStrokeAndRestoreBringsThePathBack) {
  GdiTestSurface s(20, 20);
  BeginPath(s.dc());
  MoveToEx(s.dc(), 2, 2, nullptr);
  LineTo(s.dc(), 12, 2);
  LineTo(s.dc(), 12, 12);
  LineTo(s.dc(), 2, 12);
  CloseFigure(s.dc());
  EndPath(s.dc());
  SelectObject(s.dc(), GetStockObject(GRAY_BRUSH));
  // The save comes after EndPath, so the finished path is part of the saved state. FillPath
  // consumes the current path, and only the restore makes the later StrokePath possible.
  SaveDC(s.dc());
  EXPECT_TRUE(FillPath(s.dc()));
  EXPECT_FALSE(FillPath(s.dc()));  // the path is used up
  RestoreDC(s.dc(), -1);
  EXPECT_TRUE(StrokePath(s.dc()));
  EXPECT_EQ(s.Rgb(7, 7), 0x00808080u);
  EXPECT_EQ(s.Rgb(2, 7), kBlack);
  EXPECT_EQ(s.Rgb(12, 12), kBlack);  // a closed figure lights its corners
  EXPECT_EQ(s.Rgb(13, 7), kWhite);
}

TEST(GdiPaths, PolyDrawAndBeziersEndOnTheirPoints) {
  GdiTestSurface s(30, 30);
  const POINT pts[] = {{2, 2}, {10, 2}, {20, 10}, {20, 20}, {25, 25}};
  // One move, one curve whose three points end at (20, 20), then a line to (25, 25) that also
  // closes the figure back to (2, 2).
  const BYTE types[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO,
                        PT_LINETO | PT_CLOSEFIGURE};
  EXPECT_TRUE(PolyDraw(s.dc(), pts, types, 5));
  EXPECT_EQ(s.Rgb(2, 2), kBlack);
  EXPECT_EQ(s.Rgb(20, 20), kBlack);
  EXPECT_EQ(s.Rgb(25, 25), kBlack);  // start of the closing line
  // Bezier points must come in groups of three; a single one followed by a line makes the whole
  // call fail.
  const BYTE bad[] = {PT_MOVETO, PT_BEZIERTO, PT_LINETO};
  EXPECT_FALSE(PolyDraw(s.dc(), pts, bad, 3));
}

TEST(GdiClipping, ClipRegionsAndClipPathsKeepDrawingInside) {
  GdiTestSurface s(30, 30);
  HRGN rgn = CreateRectRgn(5, 5, 15, 15);
  SelectClipRgn(s.dc(), rgn);
  DeleteObject(rgn);  // the DC keeps its own copy
  RECT all{0, 0, 30, 30};
  FillRect(s.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.CountNot(kWhite), 100);
  EXPECT_EQ(s.Rgb(4, 5), kWhite);
  IntersectClipRect(s.dc(), 10, 0, 30, 30);
  // The refill has to reach beyond the narrowed clip, or columns 5 to 9 would still be black from
  // the first fill and be counted. What remains is columns 10 to 14 by rows 5 to 14, 50 pixels.
  s.Fill(0xFFFFFFFF);
  FillRect(s.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.CountNot(kWhite), 50);
  // RGN_AND below combines with the current clip, so the old one must go first; otherwise (15, 15)
  // would stay outside.
  SelectClipRgn(s.dc(), nullptr);

  s.Fill(0xFFFFFFFF);
  BeginPath(s.dc());
  Ellipse(s.dc(), 0, 0, 30, 30);
  EndPath(s.dc());
  EXPECT_TRUE(SelectClipPath(s.dc(), RGN_AND));
  PatBlt(s.dc(), 0, 0, 30, 30, BLACKNESS);
  EXPECT_EQ(s.Rgb(15, 15), kBlack);
  EXPECT_EQ(s.Rgb(1, 1), kWhite);
  EXPECT_EQ(s.Rgb(28, 28), kWhite);
}

TEST(GdiState, SaveAndRestoreByLevel) {
  GdiTestSurface s(4, 4);
  HDC dc = s.dc();
  SetTextColor(dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(2, 0, 0));
  SetROP2(dc, R2_XORPEN);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 0, 0));
  EXPECT_EQ(SaveDC(dc), 3);
  SetTextColor(dc, RGB(4, 0, 0));
  // Negative levels count back from the top: with three states saved, -2 means level 2. Levels 2
  // and 3 are dropped and only level 1 remains, so 3 and -5 fail below.
  EXPECT_TRUE(RestoreDC(dc, -2));  // the state saved at level 2
  EXPECT_EQ(GetTextColor(dc), RGB(2, 0, 0));
  EXPECT_EQ(GetROP2(dc), R2_XORPEN);
  EXPECT_FALSE(RestoreDC(dc, 3));  // dropped with the restore
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_FALSE(RestoreDC(dc, -5));
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
  // Level 1 was saved before SetROP2, so the default mode returns. The stack is now empty, and -1
  // finds nothing.
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_FALSE(RestoreDC(dc, -1));
}

TEST(GdiState, MappingModesConvertBothWays) {
  GdiTestSurface s(4, 4);
  HDC dc = s.dc();
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  SetViewportExtEx(dc, 200, -50, nullptr);
  SetWindowOrgEx(dc, 10, 0, nullptr);
  SetViewportOrgEx(dc, 5, 40, nullptr);
  POINT p[2] = {{20, 20}, {10, 0}};
  // Device = (logical - window origin) * viewport extent / window extent + viewport origin. For
  // (20, 20), x is 10 * 200 / 100 + 5 = 25 and y is 20 * -50 / 100 + 40 = 30; the negative extent
  // flips the y axis.
  LPtoDP(dc, p, 2);
  EXPECT_EQ(p[0].x, 25);
  EXPECT_EQ(p[0].y, 30);
  EXPECT_EQ(p[1].x, 5);
  EXPECT_EQ(p[1].y, 40);
  DPtoLP(dc, p, 2);
  EXPECT_EQ(p[0].x, 20);
  EXPECT_EQ(p[0].y, 20);
  // Isotropic: the larger scale shrinks to the smaller.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExtEx(dc, 100, 100, nullptr);
  // The scales are 4 across and 1 down, so the width drops from 400 to 100 while the height keeps
  // its sign.
  SetViewportExtEx(dc, 400, -100, nullptr);
  SIZE vp;
  GetViewportExtEx(dc, &vp);
  EXPECT_EQ(vp.cx, 100);
  EXPECT_EQ(vp.cy, -100);
}

TEST(GdiShapes, WidePensCoverTheirWidthAndCaps) {
  GdiTestSurface s(30, 30);
  LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
  HPEN flat = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &lb, 0, nullptr);
  HGDIOBJ old = SelectObject(s.dc(), flat);
  MoveToEx(s.dc(), 5, 10, nullptr);
  LineTo(s.dc(), 25, 10);
  SelectObject(s.dc(), old);
  DeleteObject(flat);
  // Five pixels centred on row 10 are rows 8 to 12, and flat caps end the line at columns 5 and
  // 24.
  EXPECT_EQ(s.CountNot(kWhite), 20 * 5);
  EXPECT_EQ(s.Rgb(5, 8), kBlack);
  EXPECT_EQ(s.Rgb(24, 12), kBlack);
  EXPECT_EQ(s.Rgb(4, 10), kWhite);
  EXPECT_EQ(s.Rgb(15, 13), kWhite);
}

TEST(GdiText, TextLandsInsideItsExtent) {
  GdiTestSurface s(200, 60);
  // The unknown face name forces a substitute font. A negative height asks for the character
  // height without internal leading, so tmHeight may exceed 20 but not fall below it.
  HFONT font = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                          "No Such Face Anywhere");
  HGDIOBJ old = SelectObject(s.dc(), font);
  SetBkMode(s.dc(), TRANSPARENT);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(s.dc(), "Lumen", 5, &size));
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(s.dc(), &tm));
  EXPECT_GT(size.cx, 20);
  EXPECT_EQ(size.cy, tm.tmHeight);
  EXPECT_GE(tm.tmHeight, 20);
  TextOut(s.dc(), 10, 10, "Lumen", 5);
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      if (s.Rgb(x, y) == kWhite) continue;
      // Glyphs may overhang their advance widths, so two pixels of slack are allowed left and
      // right; the rows get none.
      const bool in = x >= 8 && x < 12 + size.cx && y >= 10 && y < 10 + tm.tmHeight;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 30);
  EXPECT_EQ(outside, 0);
  RECT calc{0, 0, 0, 0};
  // DT_CALCRECT only measures: it writes the width into the rectangle and returns the height, and
  // both must agree with the extent above.
  EXPECT_EQ(DrawText(s.dc(), "Lumen", -1, &calc, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(calc.right, size.cx);
  SelectObject(s.dc(), old);
  DeleteObject(font);
}

}  // namespace
