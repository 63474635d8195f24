// RadialAlphaRamp: a radial (optionally elliptical) transparency ramp over
// a pixel cache's coverage buffer. The ramp value falls linearly with the
// squared distance: the opacity at the centre (first anchor), 0 at the
// radius (second anchor) and beyond, before reverse and fall-off. An
// elliptical ramp measures along the first-to-second direction and divides
// the distance across it by the aspect (from the third anchor).
#pragma once

#include <cstdint>

class AGGPixBuf;

struct RadialAlphaRamp {
  double cosine = 1, sine = 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  std::int32_t radiusSquaredInt = 0;
  double radiusSquared = 0;
  std::uint8_t elliptical = 0;
  std::uint8_t reverse = 0;
  float aspect = 1;
  std::uint8_t fallOff = 255;
  std::uint8_t opacity = 255;

  void Setup(float ax1, float ay1, float ax2, float ay2, float ax3, float ay3, bool isElliptical,
             std::uint8_t fallOffValue, std::uint8_t opacityValue, bool isReverse);
  // The coverage byte of pixel (x, y) multiplied by the ramp; unchanged
  // when the radius is 0.
  void ApplyToPixel(std::uint8_t& c, int x, int y) const;
};

void ApplyRadialAlphaRamp(int left, int top, int right, int bottom, AGGPixBuf& cache,
                          const RadialAlphaRamp& ramp);
