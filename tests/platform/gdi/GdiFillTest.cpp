// Polygon fills: the scan converter against a pixel-by-pixel evaluation of
// the centre rule, and the direct 32-bit fill path against the general one
// (span lists painted through the clip region, mixes pixel by pixel).
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "platform/gdi/DeviceContextRecord.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPixelOps.h"
#include "platform/gdi/GdiRaster.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 40;

// A set of closed outlines in device pixels, as PolyPolygon takes them.
struct Outlines {
  std::vector<POINT> points;
  std::vector<int> counts;
};

// Random outlines, many of them crossing themselves, with corners up to
// ten pixels outside the surface, repeated points and horizontal edges.
std::vector<Outlines> RandomOutlines(unsigned seed, int cases) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> x(-10, kWidth + 10), y(-10, kHeight + 10);
  std::uniform_int_distribution<int> figures(1, 3), corners(3, 9), coin(0, 5);
  std::vector<Outlines> out;
  for (int c = 0; c < cases; ++c) {
    Outlines o;
    const int n = figures(rng);
    for (int f = 0; f < n; ++f) {
      const int k = corners(rng);
      o.counts.push_back(k);
      for (int i = 0; i < k; ++i) {
        POINT p{x(rng), y(rng)};
        // Now and then the corner repeats the last one's row or the corner itself.
        if (i > 0 && coin(rng) == 0) p.y = o.points.back().y;
        if (i > 0 && coin(rng) == 0) p = o.points.back();
        o.points.push_back(p);
      }
    }
    out.push_back(std::move(o));
  }
  return out;
}

std::vector<Polygon2D> ToPolygons(const Outlines& o) {
  std::vector<Polygon2D> polygons;
  std::size_t k = 0;
  for (int count : o.counts) {
    Polygon2D p;
    for (int i = 0; i < count; ++i, ++k)
      p.push_back({double(o.points[k].x), double(o.points[k].y)});
    polygons.push_back(std::move(p));
  }
  return polygons;
}

// Inside by the centre rule, evaluated for one pixel from every edge: the
// crossings of the centre's row at or left of the centre, counted or summed
// by direction. Rows take the half-open range [upper y, lower y) of an edge.
bool InsideByCentre(const std::vector<Polygon2D>& polygons, bool winding, int px, int py) {
  const double xc = px + 0.5, yc = py + 0.5;
  int count = 0;
  for (const Polygon2D& poly : polygons) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
      PointD a = poly[i], b = poly[(i + 1) % poly.size()];
      int direction = 1;
      if (a.y > b.y) {
        std::swap(a, b);
        direction = -1;
      }
      if (!(a.y <= yc && yc < b.y)) continue;
      const double x = a.x + (yc - a.y) * ((b.x - a.x) / (b.y - a.y));
      if (x <= xc) count += winding ? direction : 1;
    }
  }
  return winding ? count != 0 : (count & 1) != 0;
}

void Draw(HDC dc, const Outlines& o) {
  if (o.counts.size() == 1) {
    Polygon(dc, o.points.data(), o.counts[0]);
  } else {
    PolyPolygon(dc, o.points.data(), o.counts.data(), static_cast<int>(o.counts.size()));
  }
}

void PrepareFill(HDC dc, bool winding, int rop2, HBRUSH brush) {
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, brush);
  SetPolyFillMode(dc, winding ? WINDING : ALTERNATE);
  SetROP2(dc, rop2);
}

// Every byte of every pixel different, alpha included.
void FillNoise(GdiTestSurface& s, unsigned seed) {
  std::mt19937 rng(seed);
  auto* p = static_cast<std::uint32_t*>(s.bits());
  for (int i = 0; i < kWidth * kHeight; ++i) p[i] = static_cast<std::uint32_t>(rng());
}

TEST(GdiScanConversion, LightsExactlyThePixelsWhoseCentresAreInside) {
  const auto cases = RandomOutlines(20240611, 150);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::vector<Polygon2D> polygons = ToPolygons(cases[c]);
    for (bool winding : {false, true}) {
      GdiTestSurface s(kWidth, kHeight);
      PrepareFill(s.dc(), winding, R2_COPYPEN, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      Draw(s.dc(), cases[c]);
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          wrong += (s.Rgb(x, y) == 0) != InsideByCentre(polygons, winding, x, y);
      EXPECT_EQ(wrong, 0) << "case " << c << (winding ? " winding" : " alternate");
    }
  }
}

// The direct path (runs clamped to the visible rectangle and stored whole)
// against the span list of the same polygons painted through the general
// span painter, under no clip and rectangular clips, for fills and mixes.
TEST(GdiFastFill, DirectFillMatchesThePaintedSpanList) {
  const auto cases = RandomOutlines(77, 60);
  const RECT clips[] = {{0, 0, 0, 0}, {5, 3, 30, 33}, {-4, 10, 60, 11}, {20, -5, 21, 50}};
  HBRUSH brush = CreateSolidBrush(RGB(200, 40, 90));
  BrushObject brushObject;
  brushObject.color = RGB(200, 40, 90);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::vector<Polygon2D> polygons = ToPolygons(cases[c]);
    const bool winding = c % 2 == 1;
    const int rop2 = c % 3 == 0 ? R2_COPYPEN : (c % 3 == 1 ? R2_XORPEN : R2_MERGENOTPEN);
    for (const RECT& clip : clips) {
      GdiTestSurface direct(kWidth, kHeight), general(kWidth, kHeight);
      FillNoise(direct, static_cast<unsigned>(c));
      FillNoise(general, static_cast<unsigned>(c));
      if (clip.right > clip.left) {
        for (HDC dc : {direct.dc(), general.dc()})
          IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
      }
      PrepareFill(direct.dc(), winding, rop2, brush);
      Draw(direct.dc(), cases[c]);

      DeviceContextRecord* dc = DcFromHandle(general.dc());
      ASSERT_NE(dc, nullptr);
      std::vector<PixelSpan> spans;
      FillPolygons(polygons, winding, INT_MIN / 2, INT_MAX / 2, spans);
      dc->PaintSpans(spans, dc->SourceForBrush(&brushObject), rop2);
      EXPECT_EQ(direct.Snapshot(), general.Snapshot())
          << "case " << c << " clip " << clip.left << "," << clip.top;
    }
  }
  DeleteObject(brush);
}

// A clip of two rectangles apart is complex, so fills take the general path;
// they must light what the two rectangles light one after the other.
TEST(GdiFastFill, ComplexClipMatchesItsRectanglesOneByOne) {
  const auto cases = RandomOutlines(4242, 40);
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const int rop2 = c % 2 ? R2_NOT : R2_COPYPEN;
    GdiTestSurface once(kWidth, kHeight), twice(kWidth, kHeight);
    FillNoise(once, 9);
    FillNoise(twice, 9);
    HRGN a = CreateRectRgn(2, 4, 20, 30);
    HRGN b = CreateRectRgn(25, 0, 44, 22);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
    PrepareFill(once.dc(), c % 3 == 0, rop2, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    SelectClipRgn(once.dc(), both);
    Draw(once.dc(), cases[c]);
    PrepareFill(twice.dc(), c % 3 == 0, rop2, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    for (HRGN part : {a, b}) {
      SelectClipRgn(twice.dc(), part);
      Draw(twice.dc(), cases[c]);
    }
    EXPECT_EQ(once.Snapshot(), twice.Snapshot()) << "case " << c;
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(both);
  }
}

// Mixes work on whole runs; every one of the sixteen must give, on all 32
// bits, what the pixel-by-pixel table gives for the pixels the fill lights.
TEST(GdiFastFill, RunMixesMatchThePixelTableOnAllBits) {
  const auto cases = RandomOutlines(99, 4);
  const COLORREF colour = RGB(0x5a, 0xc3, 0x0f);
  HBRUSH brush = CreateSolidBrush(colour);
  for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2) {
    for (std::size_t c = 0; c < cases.size(); ++c) {
      GdiTestSurface mask(kWidth, kHeight), mixed(kWidth, kHeight);
      PrepareFill(mask.dc(), false, R2_COPYPEN, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      Draw(mask.dc(), cases[c]);
      FillNoise(mixed, static_cast<unsigned>(rop2));
      const std::vector<std::uint32_t> before = mixed.Snapshot();
      PrepareFill(mixed.dc(), false, rop2, brush);
      Draw(mixed.dc(), cases[c]);
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const std::uint32_t d = before[y * kWidth + x];
          const std::uint32_t want =
              mask.Rgb(x, y) == 0 ? Rop2Apply(rop2, PixelFromColor(colour), d) : d;
          wrong += mixed.At(x, y) != want;
        }
      EXPECT_EQ(wrong, 0) << "mode " << rop2 << " case " << c;
    }
  }
  DeleteObject(brush);
}

}  // namespace
