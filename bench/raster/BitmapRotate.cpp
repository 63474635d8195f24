// Turning a 4000 x 3000 photo-like image (smooth colour ramps with a fine
// checker) by 17 degrees into a grown image with transparent corners:
// - through PixGenBitmapRotate (the engine's rotation: its own frame set-up,
//   a new surface, the bilinear span filter over its own path);
// - by plain AGG with the same matrix (rasterizer_scanline_aa over the
//   destination rectangle, span_interpolator_linear,
//   span_image_filter_rgba_bilinear over image_accessor_clip) into a
//   zeroed buffer of the same size;
// - by QImage::transformed with Qt::SmoothTransformation.
// Every case makes its destination inside the timed part.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTransform>

#include <agg2/agg_image_accessors.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_image_filter_rgba.h>
#include <agg2/agg_span_interpolator_linear.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/BenchMain.h"
#include "bitmaps/OVBitmap.h"
#include "raster/fills/PixGenBitmapRotate.h"

namespace {

// Times one rotation in several engines on identical pixels. PixelAt defines the test image as a
// pure function of position, and each case fills its own source from it before its loop, so
// filling is never timed. The engine case reads the shared bitmap from Source; the AGG and Qt
// cases hold private copies in the layout their library expects. Within the loop each round builds
// the transform result afresh and hands its pixels to DoNotOptimize, so the work cannot be
// dropped.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kAngle = 17 * 3.14159265358979323846 / 180;

// Packs an opaque pixel as 0xAARRGGBB, which lies in memory as B, G, R, A on a little-endian
// machine, the order pixfmt_bgra32 reads. Integer division keeps the ramps below 255: x = 3999
// gives 1019745 / 4000 = 254. Blue switches between 200 and 40 every 4 pixels in x and in y.
std::uint32_t PixelAt(int x, int y) {
  const auto r = static_cast<std::uint32_t>(x * 255 / kWidth);
  const auto g = static_cast<std::uint32_t>(y * 255 / kHeight);
  const std::uint32_t b = ((x / 4 + y / 4) & 1) ? 200u : 40u;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Built on the first call and kept until the process ends; callers share one bitmap, so they must
// not change it.
COVBitmap& Source() {
  static COVBitmap* source = [] {
    auto* s = new COVBitmap();
    s->Create(kWidth, kHeight, 0, nullptr);
    for (int y = 0; y < kHeight; ++y) {
      DWORD* row = s->GetScanLine(y);
      for (int x = 0; x < kWidth; ++x) row[x] = PixelAt(x, y);
    }
    return s;
  }();
  return *source;
}

void BM_PixGenBitmapRotate(benchmark::State& state) {
  // Fetched ahead of the loop so that building the bitmap stays out of the measurement.
  COVBitmap& source = Source();
  for (auto _ : state) {
    PixGenBitmapRotate generator;
    generator.InitFromSurface(source, kAngle);
    generator.Render();
    benchmark::DoNotOptimize(generator.m_destination.GetBits());
  }
}

void BM_PlainAggRotate(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x] = PixelAt(x, y);
  for (auto _ : state) {
    // Moves the image centre (2000, 1500) to the origin, so the rotation that follows turns about
    // the centre.
    agg::trans_affine turn = agg::trans_affine_translation(kWidth / -2, kHeight / -2);
    turn *= agg::trans_affine_rotation(kAngle);
    const double c = std::fabs(std::cos(kAngle)), s = std::fabs(std::sin(kAngle));
    // Bounding box of the turned image: 4000 * 0.9563 + 3000 * 0.2924 gives about 4702.3 wide, and
    // the height comes to about 4038.4. The buffer takes the truncated 4702 x 4038, while the
    // centring below uses the untruncated halves.
    const double width = kWidth * c + kHeight * s;
    const double height = kWidth * s + kHeight * c;
    const int W = static_cast<int>(width), H = static_cast<int>(height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(W) * H, 0);
    agg::trans_affine matrix = turn;
    matrix *= agg::trans_affine_translation(width / 2, height / 2);
    // The span interpolator walks destination pixels and needs the source position of each, so the
    // forward matrix is inverted.
    matrix.invert();
    agg::rendering_buffer sourceRows(reinterpret_cast<agg::int8u*>(pixels.data()), kWidth, kHeight,
                                     kWidth * 4);
    agg::rendering_buffer destinationRows(reinterpret_cast<agg::int8u*>(out.data()), W, H, W * 4);
    agg::pixfmt_bgra32 sourceFormat(sourceRows);
    // Samples outside the source read as white with zero alpha, which leaves the corners of the
    // zeroed buffer untouched.
    agg::image_accessor_clip<agg::pixfmt_bgra32> accessor(sourceFormat,
                                                          agg::rgba8(255, 255, 255, 0));
    agg::span_interpolator_linear<> interpolator(matrix);
    agg::span_image_filter_rgba_bilinear<agg::image_accessor_clip<agg::pixfmt_bgra32>,
                                         agg::span_interpolator_linear<>>
        filter(accessor, interpolator);
    agg::pixfmt_bgra32 format(destinationRows);
    agg::renderer_base<agg::pixfmt_bgra32> base(format);
    agg::rasterizer_scanline_aa<> rasterizer;
    // The rectangle reaches 10 pixels past each side, so its antialiased edges fall outside the
    // buffer, where renderer_base clips them, and every destination pixel gets full coverage.
    rasterizer.move_to_d(-10, -10);
    rasterizer.line_to_d(W + 10, -10);
    rasterizer.line_to_d(W + 10, H + 10);
    rasterizer.line_to_d(-10, H + 10);
    agg::scanline_u8 scanline;
    agg::span_allocator<agg::rgba8> spans;
    agg::render_scanlines_aa(rasterizer, scanline, base, spans, filter);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_QImageTransformed(benchmark::State& state) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) row[x] = PixelAt(x, y);
  }
  QTransform turn;
  // The angle is negative because QImage rows run downwards, the reverse of the AGG buffer; both
  // show the same anticlockwise turn.
  turn.rotate(-17);
  for (auto _ : state) {
    QImage turned = image.transformed(turn, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(turned.constBits());
  }
}

}  // namespace

BENCHMARK(BM_PixGenBitmapRotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainAggRotate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageTransformed)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
