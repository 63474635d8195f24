/*
 * Builds the tables behind the linear colour ramp and the axis that the linear alpha ramp uses
 * too. Setup first finds the axis, whose length decides how many blend colours are requested, then
 * packs those colours into pixels and maps them through colour management.
 */
#include "raster/pixelcache/LinearFillRamp.h"

#include <cmath>
#include <new>

#include "bitmaps/ColorDef.h"
#include "bitmaps/blends/Blender.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"

std::uint32_t RampPixel(const COLORDEF& value, std::uint32_t alpha) {
  COLORDEF rgb = value;
  if (value.model == CM_PROCESS || value.model == CM_SPOT)
    rgb = value.ProcessToRGB();
  else if (value.model == CM_HSV)
    rgb = value.HSVToRGB();
  const COLORREF c = ColorComponentsToCOLORREF(rgb);
  return (GetBValue(c)) | (GetGValue(c) << 8) | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (alpha << 24);
}

std::vector<CColor6> BlendRampColours(const CBlender& blend, int length) {
  // Checked first so that length + 1 can neither overflow nor request an oversized table. The
  // extra entry lets PixelAt index position length itself.
  if (length < 0 || length >= kMaxRampEntries) return {};
  try {
    return blend.BlendColors(length + 1);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

std::vector<std::uint32_t> RampTableFrom(const CBlender& blend, const std::vector<CColor6>& colours,
                                         bool mapColours) {
  std::vector<std::uint32_t> table;
  try {
    table.resize(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) table[i] = RampPixel(colours[i].value);
  } catch (const std::bad_alloc&) {
    table.clear();
    return table;
  }
  if (mapColours && !table.empty())
    blend.MapColors(reinterpret_cast<DWORD*>(table.data()), static_cast<int>(table.size()));
  return table;
}

void SetUpRampAxis(float x1, float y1, float x2, float y2, double& cosine, double& sine,
                   std::int32_t& start, std::int32_t& length) {
  // Rotating by -theta lays the ramp along x, so a pixel's position on it needs only the rotated
  // x.
  const double theta = FPOINT(x1, y1).AngleTo(FPOINT(x2, y2));
  cosine = std::cos(-theta);
  sine = std::sin(-theta);
  const auto r1 = static_cast<float>(x1 * cosine - y1 * sine);
  const auto r2 = static_cast<float>(x2 * cosine - y2 * sine);
  start = static_cast<std::int32_t>(r1);
  // Both ends are truncated before subtracting: rotated x of 10.6 and 20.2 give start 10 and
  // length 10, hence 11 table entries.
  length = static_cast<std::int32_t>(r2) - start;
  if (length < 0) length = 0;
}

bool LinearFillRamp::Setup(const CGraphic& graphic, float x1, float y1, float x2, float y2) {
  SetUpRampAxis(x1, y1, x2, y2, cosine, sine, start, length);
  // Emptied before the blend test, so a failed set-up keeps no colours from an earlier one.
  colours.clear();
  table.clear();
  if (!graphic.Blender) return false;
  colours = BlendRampColours(*graphic.Blender, length);
  table = RampTableFrom(*graphic.Blender, colours, true);
  return !table.empty();
}
