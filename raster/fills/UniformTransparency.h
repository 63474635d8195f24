// The even transparency step of a fill: one factor f (0 to 255) scales
// either the alpha or the three colour bytes of the fill's current colour,
// byte := ((byte + 1) x f) >> 8, so that f = 255 keeps a byte and f = 0
// clears it.
#pragma once

#include "raster/pixfmt/EnginePixel.h"

struct UniformTransparency {
  int f = 255;            // the factor
  bool channels = false;  // scale blue, green, red instead of the alpha

  void Apply(EnginePixel& c) const {
    if (channels) {
      c.b = static_cast<std::uint8_t>(((c.b + 1) * f) >> 8);
      c.g = static_cast<std::uint8_t>(((c.g + 1) * f) >> 8);
      c.r = static_cast<std::uint8_t>(((c.r + 1) * f) >> 8);
    } else {
      c.a = static_cast<std::uint8_t>(((c.a + 1) * f) >> 8);
    }
  }
  void Apply(EnginePixel& c, int, int) const { Apply(c); }
};

namespace transparency {
// Scales the alpha, or with channels the colour bytes, by g (0 to 255).
inline void ScaleBy(EnginePixel& c, int g, bool channels) {
  UniformTransparency{g, channels}.Apply(c);
}

// The factor g of a ramp step turned over when invert is set,
// then weakened by the strength o when o is below 255. Int is the step's
// own integer type, so that the arithmetic is the step's.
template <class Int>
Int Strengthen(Int g, bool invert, int o) {
  if (invert) g = 255 - g;
  return o < 255 ? 255 - (((256 - g) * o) >> 8) : g;
}
}  // namespace transparency
