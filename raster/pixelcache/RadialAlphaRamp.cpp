/*
 * Fades a cache's coverage away from a centre. Setup stores the anchors, in cache pixels, and
 * turns an elliptical ramp onto the x axis; ApplyRadialAlphaRamp then scales each coverage byte of
 * a rectangle through ApplyToPixel.
 */
#include "raster/pixelcache/RadialAlphaRamp.h"

#include <cmath>

#include "geometry/fpoint.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/LinearAlphaRamp.h"

void RadialAlphaRamp::Setup(float ax1, float ay1, float ax2, float ay2, float ax3, float ay3,
                            bool isElliptical, std::uint8_t fallOffValue, std::uint8_t opacityValue,
                            bool isReverse) {
  x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2, x3 = ax3, y3 = ay3;
  elliptical = isElliptical ? 1 : 0;
  reverse = isReverse ? 1 : 0;
  fallOff = fallOffValue;
  opacity = opacityValue;
  const double s =
      static_cast<double>(y2 - y1) * (y2 - y1) + static_cast<double>(x2 - x1) * (x2 - x1);
  radiusSquared = std::fabs(s);
  radiusSquaredInt = static_cast<std::int32_t>(std::fabs(s));
  if (!elliptical) return;
  const double theta = FPOINT(x1, y1).AngleTo(FPOINT(x2, y2));
  cosine = std::cos(-theta);
  sine = std::sin(-theta);
  // Both results are computed before x is replaced, as the second still needs the old x.
  auto rotate = [this](float& x, float& y) {
    const auto u = static_cast<float>(x * cosine - y * sine);
    const auto w = static_cast<float>(x * sine + y * cosine);
    x = u;
    y = w;
  };
  rotate(x1, y1);
  rotate(x2, y2);
  rotate(x3, y3);
  // Turned onto the x axis, half-axes of 10 and 5 give aspect 0.5, so 4 pixels across count as 8.
  aspect = (y3 - y1) / (x2 - x1);
}

void RadialAlphaRamp::ApplyToPixel(std::uint8_t& c, int x, int y) const {
  if (radiusSquared == 0) return;
  long long dx, dy;
  if (elliptical) {
    const auto u = static_cast<long long>(x * cosine - y * sine);
    const auto w = static_cast<long long>(x * sine + y * cosine);
    dx = static_cast<long long>(u - x1);
    const auto across = static_cast<long long>(w - y1);
    // A flat ellipse (aspect 0 or not a number) keeps only its axis inside.
    if (across == 0)
      dy = 0;
    else if (aspect != 0 && std::isfinite(aspect))
      dy = static_cast<long long>(across / aspect);
    else
      dy = 1LL << 31;
  } else {
    dx = static_cast<long long>(x - x1);
    dy = static_cast<long long>(y - y1);
  }
  const double d2 = std::fabs(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  double t = radiusSquared - d2;
  if (t < 0) t = 0;
  // With radius 10 and opacity 255, a pixel 5 away has t = 75 and gets 191; reversed, 64.
  int v = static_cast<int>(t * opacity / radiusSquared);
  if (reverse) v = 255 - v;
  v = ApplyFallOff(v, fallOff);
  // Adding 1 keeps full coverage exact: 256 * 191 >> 8 is 191, and 0 stays 0.
  c = static_cast<std::uint8_t>(((c + 1) * v) >> 8);
}

void ApplyRadialAlphaRamp(int left, int top, int right, int bottom, AGGPixBuf& cache,
                          const RadialAlphaRamp& ramp) {
  if (!cache.coverage || top >= bottom || left >= right) return;
  // The cursor belongs to the cache, so no other walk over its coverage may be in progress.
  PixBufRowCursor& rows = cache.coverageCursor;
  rows.Start(cache.coverage, cache.width, top, bottom);
  for (int y = top; y < bottom && rows.Valid(); ++y) {
    BYTE* c = rows.ptr;
    for (int x = left; x < right; ++x) ramp.ApplyToPixel(c[x], x, y);
    if (!rows.Next()) break;
  }
}
