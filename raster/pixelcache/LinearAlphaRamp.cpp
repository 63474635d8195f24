/*
 * Fades a cache's coverage along a line: Setup stores the rotated axis, and the apply step turns
 * each pixel's position on it into a multiplier.
 */
#include "raster/pixelcache/LinearAlphaRamp.h"

#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/LinearFillRamp.h"

void LinearAlphaRamp::Setup(float x1, float y1, float x2, float y2, std::uint8_t fallOffValue,
                            std::uint8_t opacityValue) {
  SetUpRampAxis(x1, y1, x2, y2, cosine, sine, start, length);
  fallOff = fallOffValue;
  opacity = opacityValue;
}

void ApplyLinearAlphaRamp(int left, int top, int right, int bottom, AGGPixBuf& cache,
                          const LinearAlphaRamp& ramp) {
  if (!cache.coverage || ramp.length == 0 || top >= bottom || left >= right) return;
  PixBufRowCursor& rows = cache.coverageCursor;
  rows.Start(cache.coverage, cache.width, top, bottom);
  for (int y = top; y < bottom && rows.Valid(); ++y) {
    const auto rowTerm = static_cast<std::int32_t>(y * ramp.sine);
    BYTE* c = rows.ptr;
    for (int x = left; x < right; ++x) {
      int p = static_cast<int>(x * ramp.cosine - rowTerm - ramp.start);
      if (p < 0) p = 0;
      if (p > ramp.length) p = ramp.length;
      // Halfway along a ramp with opacity 200 the value is 100; fall-off 255 keeps it, while 128
      // lifts it to 177.
      const int v = ApplyFallOff(p * ramp.opacity / ramp.length, ramp.fallOff);
      // Adding 1 lets a value of 255 leave coverage unchanged: 101 * 255 >> 8 is 100.
      c[x] = static_cast<BYTE>(((c[x] + 1) * v) >> 8);
    }
    if (!rows.Next()) break;
  }
}
