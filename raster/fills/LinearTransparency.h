// The transparency ramp along a direction: a pixel's position along the
// ramp, measured from its start point in device pixels, gives the factor
// that scales the alpha or the colour bytes. The factors are 16.16 fixed
// point; the band offset, copied when the ramp is set up, turns a band row
// back into a device row.
#pragma once

#include <cstdint>

#include "raster/fills/UniformTransparency.h"

struct LinearTransparency {
  int kx = 0;          // 16.16 step along device x
  int ky = 0;          // 16.16 step along device y
  int bandOffset = 0;  // device row of the band's first row
  int s = 0;           // the start along the ramp
  int L = 0;           // the last position (0: every pixel gives 0)
  int k = 0;           // 16.16 scale of 0 .. L onto 0 .. the ramp's top
  bool invert = false;
  int o = 255;  // the ramp's strength; 255 or more is full strength
  bool channels = false;

  // The factor g of pixel (x, y) (y a band row).
  int Factor(int x, int y) const {
    // The products are taken in 64 bits, so that wide surfaces do not
    // overflow; the shifts floor as the 32-bit ones do.
    std::int64_t d = ((static_cast<std::int64_t>(x) * kx) >> 16) -
                     ((static_cast<std::int64_t>(y + bandOffset) * ky) >> 16) - s;
    if (d < 0) d = 0;
    if (d > L) d = L;
    return transparency::Strengthen(static_cast<int>((d * k) >> 16), invert, o);
  }
  void Apply(EnginePixel& c, int x, int y) const {
    transparency::ScaleBy(c, Factor(x, y), channels);
  }
};
