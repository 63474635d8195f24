// LinearAlphaRamp: a linear transparency ramp over a pixel cache's coverage
// buffer. With fall-off 255 the coverage becomes 0 up to the first anchor
// and is multiplied by the opacity from the second anchor on; lower
// fall-offs pull the ramp value towards 255 (no transparency), and fall-off
// 0 leaves the coverage unchanged. Swapping the anchors reverses the ramp.
#pragma once

#include <cstdint>

class AGGPixBuf;
class CGraphic;

// A ramp value v pulled towards 255 by a fall-off below 255.
inline int ApplyFallOff(int v, int fallOff) {
  return fallOff < 255 ? 255 - (((256 - v) * fallOff) >> 8) : v;
}

struct LinearAlphaRamp {
  double cosine = 1, sine = 0;
  std::int32_t rowTerm = 0;
  std::int32_t length = 0;
  std::int32_t start = 0;
  std::uint8_t fallOff = 255;
  std::uint8_t opacity = 255;

  void Setup(float x1, float y1, float x2, float y2, std::uint8_t fallOffValue,
             std::uint8_t opacityValue);
};

// Rows top .. bottom - 1 and columns left .. right - 1 of the cache's
// coverage multiplied by the ramp; the rectangle lies inside the buffer.
// A ramp of length 0 changes nothing.
void ApplyLinearAlphaRamp(int left, int top, int right, int bottom, AGGPixBuf& cache,
                          const LinearAlphaRamp& ramp);
