// The raster engine's hot paths. A full 4000 x 3000 surface blended row by
// row through the pixel formats with a translucent solid source (full
// cover), against memcpy of the same 48 MB.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "raster/pixfmt/PixFmtLerp.h"
#include "raster/pixfmt/PixFmtLerpOpaque.h"

namespace {

// Each pixel format gets its own instantiation of FullSurfaceBlend, which builds its buffers
// untimed and then passes the surface to BlendSpan one row at a time. Memcpy sets the
// memory-bandwidth yardstick. Both report the bytes of one surface per iteration, so their rates
// compare directly.
constexpr unsigned kWidth = 4000;
constexpr unsigned kHeight = 3000;
constexpr std::size_t kBytes = std::size_t{4} * kWidth * kHeight;

struct SolidSource {
  EnginePixel m_color{40, 120, 200, 160};
};

template <class Format>
void FullSurfaceBlend(benchmark::State& state) {
  // Not refilled between iterations: the first pass blends over 90, later passes over what the
  // pass before left.
  std::vector<std::uint8_t> surface(kBytes, 90);
  std::vector<std::uint8_t> covers(kWidth, 255);
  Format format;
  format.limit = kWidth;
  format.width = kWidth;
  SolidSource source;
  for (auto _ : state) {
    for (unsigned y = 0; y < kHeight; ++y) {
      // Rows lie 16,000 bytes apart, so y = 2 starts at byte 32,000.
      format.BlendSpan(surface.data() + std::size_t{4} * kWidth * y, static_cast<int>(y), 0, kWidth,
                       covers.data(), source);
    }
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

void Memcpy(benchmark::State& state) {
  // Filling both buffers here touches their pages before the clock starts.
  std::vector<std::uint8_t> from(kBytes, 90), to(kBytes, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

}  // namespace

BENCHMARK(FullSurfaceBlend<PixFmtLerp>)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSurfaceBlend<PixFmtLerpOpaque>)->Unit(benchmark::kMillisecond);
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
