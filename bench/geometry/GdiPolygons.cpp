// Filling 10,000 polygons into a 2000 x 2000 32-bit DIB section through the
// drawing layer, against the same polygons filled by QPainter directly on a
// QImage (aliased, solid brush, no outline); plainly, clipped to a rectangle
// and exclusive-ored.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <random>
#include <vector>

#include "core/GeomConstants.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kSize = 2000;
constexpr int kPolygons = 10000;

// Star-shaped polygons of 5 to 12 corners, 10 to 120 pixels across.
const std::vector<std::vector<POINT>>& Polygons() {
  // Built on the first call and kept, so both sides of each comparison draw identical shapes. Both
  // callers fetch it before their timing loop, which leaves the generation unmeasured.
  static const std::vector<std::vector<POINT>> polygons = [] {
    std::mt19937 rng(12345);
    // Centres fall anywhere on the surface, so a polygon near an edge can reach up to 60 pixels
    // beyond it and is cut there.
    std::uniform_int_distribution<int> centre(0, kSize - 1), corners(5, 12), radius(5, 60);
    std::uniform_real_distribution<double> jitter(0.4, 1.0);
    std::vector<std::vector<POINT>> out;
    for (int i = 0; i < kPolygons; ++i) {
      // The order of these draws, like the fixed seed, determines the whole set: swapping two of
      // them changes the polygons and makes timings incomparable with earlier runs.
      const int cx = centre(rng), cy = centre(rng), n = corners(rng), r = radius(rng);
      std::vector<POINT> p;
      for (int k = 0; k < n; ++k) {
        // Angles rise in equal steps around the centre and only the distance varies, so the
        // outline does not cross itself before truncation to whole pixels. With r = 60 a corner
        // lies 24 to 60 pixels out.
        const double a = kTwoPiExact * k / n;
        const double d = r * jitter(rng);
        p.push_back(
            {cx + static_cast<LONG>(d * std::cos(a)), cy + static_cast<LONG>(d * std::sin(a))});
      }
      out.push_back(std::move(p));
    }
    return out;
  }();
  return polygons;
}

// The rectangle the clipped cases draw in: the surface less 100 pixels all round.
constexpr int kClipMargin = 100;

void LayerPolygons(benchmark::State& state, bool clipped, int rop2) {
  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, with row 0 at the top as in a QImage.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ oldBitmap = SelectObject(dc, bm);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  HBRUSH brush = CreateSolidBrush(RGB(200, 40, 90));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // The clip's right and bottom edges are exclusive: 100 to 1900 leaves 1800 x 1800 pixels, the
  // size the QPainter side passes as width and height.
  if (clipped)
    IntersectClipRect(dc, kClipMargin, kClipMargin, kSize - kClipMargin, kSize - kClipMargin);
  SetROP2(dc, rop2);
  const auto& polygons = Polygons();
  for (auto _ : state) {
    for (const auto& p : polygons) Polygon(dc, p.data(), static_cast<int>(p.size()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPolygons);
  // GDI objects must not be deleted while selected into a device context, so the original ones go
  // back first.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  DeleteObject(brush);
  DeleteObject(bm);
  DeleteDC(dc);
}

void QPainterPolygons(benchmark::State& state, bool clipped, QPainter::CompositionMode mode) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  // Converted ahead of the loop so that only painting is timed.
  std::vector<QPolygon> polygons;
  for (const auto& p : Polygons()) {
    QPolygon q;
    for (const POINT& pt : p) q << QPoint(pt.x, pt.y);
    polygons.push_back(q);
  }
  for (auto _ : state) {
    // The painter's setup and end count towards every iteration, whereas the device context above
    // is prepared once, outside the timing.
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 90));
    painter.setCompositionMode(mode);
    if (clipped)
      painter.setClipRect(kClipMargin, kClipMargin, kSize - 2 * kClipMargin,
                          kSize - 2 * kClipMargin);
    // Odd-even filling matches the device context's default ALTERNATE polygon mode.
    for (const QPolygon& q : polygons) painter.drawPolygon(q, Qt::OddEvenFill);
    painter.end();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPolygons);
}

void BM_LayerPolygons(benchmark::State& state) { LayerPolygons(state, false, R2_COPYPEN); }

void BM_QPainterPolygons(benchmark::State& state) {
  // The brush is opaque, so source-over simply replaces pixels, as R2_COPYPEN does.
  QPainterPolygons(state, false, QPainter::CompositionMode_SourceOver);
}

// The same polygons clipped to a rectangle.
void BM_LayerPolygonsClipped(benchmark::State& state) { LayerPolygons(state, true, R2_COPYPEN); }

void BM_QPainterPolygonsClipped(benchmark::State& state) {
  QPainterPolygons(state, true, QPainter::CompositionMode_SourceOver);
}

// The same polygons exclusive-ored into the picture.
void BM_LayerPolygonsXor(benchmark::State& state) { LayerPolygons(state, false, R2_XORPEN); }

void BM_QPainterPolygonsXor(benchmark::State& state) {
  QPainterPolygons(state, false, QPainter::RasterOp_SourceXorDestination);
}

}  // namespace

// Each layer case is registered just before its QPainter counterpart, so the pairs sit together in
// the results.
BENCHMARK(BM_LayerPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerPolygonsClipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPolygonsClipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerPolygonsXor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPolygonsXor)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
