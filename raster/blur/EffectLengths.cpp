/*
 * Derives blur and inset lengths from a graphic's effect rectangle and blend settings. A feather
 * takes precedence over the soft-shadow kinds, and the inset builds on the feather width.
 */
#include "raster/blur/EffectLengths.h"

#include <algorithm>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

float GetFeatherWidth(CGraphic& graphic) {
  if (!graphic.Blender || graphic.Blender->Feather == 0) return 0;
  RECT r;
  graphic.GetEffectDeviceRect(r, 4);
  const long side = std::min(r.right - r.left, r.bottom - r.top);
  return static_cast<float>(side) * graphic.Blender->Feather;
}

float GetSoftShadowBlur(CGraphic& graphic) {
  if (graphic.Blender && graphic.Blender->Feather != 0) return GetFeatherWidth(graphic);
  const int kind = graphic.Blender ? static_cast<int>(graphic.Blender->Type) : 0;
  if (kind != 8 && kind != 14) return 0;
  RECT r;
  graphic.GetEffectDeviceRect(r, 8);
  // A height of 300 with softness 0.5 gives 50.
  return static_cast<float>(r.bottom - r.top) / 3.0f * graphic.SoftShadow.Softness;
}

float GetBlurInset(CGraphic& graphic) {
  const float feather = GetFeatherWidth(graphic);
  if (feather == 0 || graphic.SoftShadow.Inset == 0) return 0;
  return feather * graphic.SoftShadow.Inset * 1.5f;
}

unsigned FeatherRadius(float featherSize) {
  // A size of 9 gives 3.6 and so radius 3; the test keeps negative values away from the unsigned
  // conversion.
  return featherSize > 0 ? static_cast<unsigned>(featherSize / 2.5f) : 0;
}
