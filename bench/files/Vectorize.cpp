// Revectorizing a letter outline: the "B" of DejaVu Sans (two counters),
// 2 inches high, filled at 400 pixels per inch into a black-on-white image
// and traced again with the clean-up image style (ColorVectorizeImage:
// framing, dirt filter, region tracing, runs, corners, lines and arcs),
// against potrace tracing the same pixels with its default parameters
// (curves and corners). The rendering is made once and is not timed.
#include <benchmark/benchmark.h>

#include <potracelib.h>

#include <climits>
#include <memory>
#include <vector>

#include "bench/LEDLetters.h"
#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/OutlineRaster.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

constexpr double kResolution = 400;

struct Fixture {
  CPixelImage image;
  FRECT covered;
  std::vector<potrace_word> words;
  potrace_bitmap_t bitmap{};
  int loops = 0;

  Fixture() {
    std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
    VECLIST* b = nullptr;
    for (std::size_t i = 0; i < letters.size(); ++i)
      if (bench_led::Characters()[i] == 'B') b = letters[i].vecs.get();
    if (!b) return;
    b->Scale(2.0 / b->GetBounds().Height());
    FRECT frame = b->GetBounds();
    frame.Inflate(0.1f, 0.1f);
    image = RasterizeLoops(*b, frame, kResolution, &covered);
    loops = b->CountLoops();

    // potrace's bitmap: one bit per pixel, the leftmost pixel in the top
    // bit of a word.
    constexpr int bits = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);
    bitmap.w = image.width;
    bitmap.h = image.height;
    bitmap.dy = (image.width + bits - 1) / bits;
    words.assign(static_cast<std::size_t>(bitmap.dy) * image.height, 0);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (image.At(x, y) == 0)
          words[static_cast<std::size_t>(y) * bitmap.dy + x / bits] |= potrace_word(1)
                                                                       << (bits - 1 - x % bits);
    bitmap.map = words.data();
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void ColorVectorize(benchmark::State& state) {
  Fixture& f = Shared();
  const CImageStyle style(kCleanupStyleText);
  int loops = 0;
  for (auto _ : state) {
    std::unique_ptr<VECLIST> result =
        ColorVectorizeImage(f.image, f.covered, style, ColorVectorizeOptions());
    loops = result->CountLoops();
    benchmark::DoNotOptimize(loops);
  }
  state.counters["loops"] = loops;
  state.counters["pixels"] = static_cast<double>(f.image.width) * f.image.height;
}
BENCHMARK(ColorVectorize)->Unit(benchmark::kMillisecond);

// The same trace converted to Bezier curves (the vectorize bar's default
// mode, tolerance .002), with the curves counted.
void ColorVectorizeBezier(benchmark::State& state) {
  Fixture& f = Shared();
  const CImageStyle style(kCleanupStyleText);
  ColorVectorizeOptions options;
  options.bezier = true;
  options.bezierTolerance = 0.002f;
  int loops = 0, curves = 0;
  for (auto _ : state) {
    std::unique_ptr<VECLIST> result = ColorVectorizeImage(f.image, f.covered, style, options);
    loops = result->CountLoops();
    curves = 0;
    for (VEC* v = result->GetFirst(); v; v = result->GetNext(v))
      if (v->flags & VT_BEZIER) ++curves;
    benchmark::DoNotOptimize(loops);
  }
  state.counters["loops"] = loops;
  state.counters["curves"] = curves;
}
BENCHMARK(ColorVectorizeBezier)->Unit(benchmark::kMillisecond);

void Potrace(benchmark::State& state) {
  Fixture& f = Shared();
  potrace_param_t* param = potrace_param_default();
  int loops = 0, curves = 0;
  for (auto _ : state) {
    potrace_state_t* traced = potrace_trace(param, &f.bitmap);
    loops = 0;
    curves = 0;
    if (traced && traced->status == POTRACE_STATUS_OK)
      for (potrace_path_t* p = traced->plist; p; p = p->next) {
        ++loops;
        for (int i = 0; i < p->curve.n; ++i)
          if (p->curve.tag[i] == POTRACE_CURVETO) ++curves;
      }
    potrace_state_free(traced);
    benchmark::DoNotOptimize(loops);
  }
  potrace_param_free(param);
  state.counters["loops"] = loops;
  state.counters["curves"] = curves;
}
BENCHMARK(Potrace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
