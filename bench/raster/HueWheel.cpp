// The colour ramp's hue ring: RenderHueWheel of a 256 x 256 wheel (outer
// and inner circle, 121 points each, even-odd, every covered pixel coloured
// by its angle) against a plain AGG render of the same two polygons: AGG's
// rasterizer and scanline renderer with a span generator that computes the
// same hue per pixel with atan2 and the textbook HSV formula.
#include <benchmark/benchmark.h>

#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>

#include <cmath>
#include <vector>

#include "bench/BenchMain.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/HueWheelFill.h"
#include "raster/PixelView.h"

namespace {

// Draws one ring-shaped polygon pair into a 32-bit buffer by two routes and times each. Wheel
// supplies the same nodes to both, so only the filling differs. The AGG route feeds those nodes to
// a rasterizer, which asks PlainHueSpans for the colours of each covered run.
constexpr int kSize = 256;

// Appends one closed circle in steps of 3 degrees. The size on entry marks where this circle
// starts, so a second circle gets its own NODE_START instead of being joined to the first.
void AddCircle(CNodeArray& nodes, double c, double radius) {
  const std::size_t first = nodes.Nodes.size();
  for (double a = 0; a <= 2 * M_PI; a += M_PI / 60)
    nodes.Nodes.emplace_back(c + std::cos(a) * radius, c + std::sin(a) * radius,
                             nodes.Nodes.size() == first ? NODE_START : NODE_LINE);
  nodes.Nodes.back().flags |= NODE_END;
}

const CNodeArray& Wheel() {
  static CNodeArray* nodes = [] {
    auto* n = new CNodeArray;
    // Radii of 120.32 and 84.48 about centre 128 keep the ring inside the 256-pixel square and
    // make it 35.84 pixels thick.
    AddCircle(*n, kSize / 2, 0.47 * kSize);
    AddCircle(*n, kSize / 2, 0.33 * kSize);
    return n;
  }();
  return *nodes;
}

void BM_RenderHueWheel(benchmark::State& state) {
  std::vector<DWORD> pixels(kSize * kSize, 0xF0F0F0);
  CPixelView view;
  view.AttachBuffer(pixels.data(), kSize, kSize);
  for (auto _ : state) {
    RenderHueWheel(Wheel(), view);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_RenderHueWheel)->Unit(benchmark::kMicrosecond);

// The peer's colour: HSV(angle, 0.9, 0.9) by the textbook formula.
class PlainHueSpans {
 public:
  void prepare() {}
  // Fills len colours for the run starting at (x, y), measuring the angle from the wheel's centre.
  // At (228, 128) the hue is 0 and the colour (229, 22, 22); at (128, 228) it is 90, halfway
  // through sector 1, giving (126, 229, 22).
  void generate(agg::rgba8* span, int x, int y, unsigned len) const {
    for (unsigned i = 0; i < len; ++i, ++x) {
      double h = std::atan2(y - kSize / 2, x - kSize / 2) * 180 / M_PI;
      // atan2 yields -180 to 180 degrees; the shift brings the negative half into 180 to 360, so
      // the sector index is never negative.
      if (h < 0) h += 360;
      const double v = 0.9, c = v * 0.9;
      const double hp = h / 60;
      // The second strongest channel rises and falls linearly between 0 and c across neighbouring
      // sectors.
      const double xx = c * (1 - std::fabs(std::fmod(hp, 2) - 1));
      double r = 0, g = 0, b = 0;
      switch (static_cast<int>(hp) % 6) {
        case 0:
          r = c, g = xx;
          break;
        case 1:
          r = xx, g = c;
          break;
        case 2:
          g = c, b = xx;
          break;
        case 3:
          g = xx, b = c;
          break;
        case 4:
          r = xx, b = c;
          break;
        default:
          r = c, b = xx;
          break;
      }
      // Added to all channels to lift the largest to v: 0.81 + 0.09 = 0.9.
      const double m = v - c;
      span[i] =
          agg::rgba8(static_cast<unsigned>((r + m) * 255), static_cast<unsigned>((g + m) * 255),
                     static_cast<unsigned>((b + m) * 255), 255);
    }
  }
};

void BM_PlainAggHueRender(benchmark::State& state) {
  // Filled once, so later rounds draw over the ring already there.
  std::vector<DWORD> pixels(kSize * kSize, 0xF0F0F0);
  agg::rendering_buffer buffer(reinterpret_cast<agg::int8u*>(pixels.data()), kSize, kSize,
                               kSize * 4);
  agg::pixfmt_bgra32 format(buffer);
  agg::renderer_base<agg::pixfmt_bgra32> base(format);
  for (auto _ : state) {
    agg::rasterizer_scanline_aa<> rasterizer;
    // Both circles run the same way round, so a non-zero rule would fill the hole as well.
    rasterizer.filling_rule(agg::fill_even_odd);
    for (const NODE& node : Wheel().Nodes) {
      // Starting a new polygon closes the previous one in AGG, and rendering closes the last, so
      // NODE_END needs no handling here.
      if (node.flags & NODE_START)
        rasterizer.move_to_d(node.x, node.y);
      else
        rasterizer.line_to_d(node.x, node.y);
    }
    agg::scanline_u8 scanline;
    agg::span_allocator<agg::rgba8> allocator;
    PlainHueSpans spans;
    agg::render_scanlines_aa(rasterizer, scanline, base, allocator, spans);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_PlainAggHueRender)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
