// The transparency around a centre, circular or elliptical: the factor
// falls from the peak m at the centre to 0 on the circle (or ellipse) of
// squared radius R2 with the square of the distance. The band offset is
// read from the engine at every pixel, so the step follows band changes.
#pragma once

#include <cstdint>

#include "raster/AGGEngine2.h"
#include "raster/fills/UniformTransparency.h"

struct RadialTransparency {
  std::int64_t R2 = 0;   // 0: the colour is left alone
  float cx = 0, cy = 0;  // centre, device pixels (rotated with `rotated`)
  bool rotated = false;  // elliptical: positions rotated by -theta first
  double cosT = 1, sinT = 0;
  float q = 1;  // second semi-axis over the first
  int m = 255;  // the peak
  bool invert = false;
  int o = 255;
  bool channels = false;
  const CAGGEngine2* engine = nullptr;  // its band offset; none counts as 0

  // The factor g of pixel (x, y) (y a band row); -1 when R2 is 0.
  int Factor(int x, int y) const {
    if (R2 == 0) return -1;
    const int yb = y + (engine ? engine->state.bandOffset : 0);
    std::int64_t gx, gy;
    if (!rotated) {
      gx = static_cast<std::int64_t>(static_cast<double>(x) - cx);
      gy = static_cast<std::int64_t>(static_cast<double>(yb) - cy);
    } else {
      const auto u = static_cast<std::int64_t>(x * cosT - yb * sinT);
      const auto v = static_cast<std::int64_t>(x * sinT + yb * cosT);
      gx = static_cast<std::int64_t>(static_cast<double>(u) - cx);
      const auto dv = static_cast<std::int64_t>(static_cast<double>(v) - cy);
      gy = static_cast<std::int64_t>(static_cast<double>(dv) / q);
    }
    std::int64_t D = R2 - gy * gy - gx * gx;
    if (D < 0) D = 0;
    return static_cast<int>(transparency::Strengthen<std::int64_t>((m * D) / R2, invert, o));
  }
  void Apply(EnginePixel& c, int x, int y) const {
    const int g = Factor(x, y);
    if (g >= 0) transparency::ScaleBy(c, g, channels);
  }
};
