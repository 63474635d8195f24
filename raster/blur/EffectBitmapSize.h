// The size of the bitmap a raster effect (soft shadow, feather, curved
// transparency) is rendered into, and the bitmap pixels per device pixel:
// at device resolution (with a side limit of 7500 on the screen) or at the
// layout's raster-effect resolution (at most 300 dpi, at most 4000 pixels a
// side).
#pragma once

#include "platform/windows/WinTypes.h"

// What the size depends on in the current view.
struct EFFECTSIZEVIEW {
  int rasterEffectDPI = 75;     // the layout's raster-effect resolution
  int deviceWidth = 0;          // the view's device width, pixels
  float worldWidth = 0;         // the view's world width, layout units
  double verticalScale = 1;     // device pixels per layout unit
  bool drawingToScreen = true;  // IsDrawingToScreen
};

// The mapping between device pixels and an effect bitmap's own pixels.
struct EFFECTBITMAPMAP {
  double scaleX = 1;  // device pixels per bitmap pixel
  double scaleY = 1;
  double originX = 0;  // device position of bitmap pixel (0, 0)
  double originY = 0;
};

// Writes the bitmap size and answers the bitmap pixels per device pixel.
// The reference rectangle's height fixes the raster-effect regime's scale
// (null: the device rectangle). An empty device or reference rectangle
// gives 0 x 0 and 1.
double CalcSize(int& width, int& height, const RECT& device, bool useDeviceResolution,
                const RECT* reference, const EFFECTSIZEVIEW& view);

// Each edge mapped on its own: trunc(trunc(edge - origin) / scale).
RECT DeviceRectToBitmap(const EFFECTBITMAPMAP& map, const RECT& device);
