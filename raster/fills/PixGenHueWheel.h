// The hue wheel: each pixel's colour is the HSV colour whose hue is the
// direction from the wheel's centre to the pixel in degrees (0 to the
// right, 90 straight below), saturation and value 90 percent.
#pragma once

#include "raster/fills/PixGen.h"

struct PixGenHueWheel : PixGen {
  void ColourAt(int x, int y);

  float m_cx = 0, m_cy = 0;  // the wheel's centre
};
