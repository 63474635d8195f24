/*
 * Colours pixels by their elliptical distance from the first anchor. Set-up rotates the three
 * anchors so that the ramp runs along x, derives the aspect and fills a table with one colour per
 * pixel of distance. ColourAt then applies the same rotation to a pixel and turns its distance
 * into a table index. It relies on a set-up that returned true, since a failed one can leave
 * lastIndex set with an empty table.
 */
#include "raster/pixelcache/EllipticFillRamp.h"

#include <cmath>
#include <new>

#include "bitmaps/blends/Blender.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "raster/pixelcache/LinearFillRamp.h"

bool EllipticFillRamp::Setup(const CGraphic& graphic, float x0, float y0, float x1, float y1,
                             float x2, float y2) {
  if (!graphic.Blender) return false;
  const CBlender& blend = *graphic.Blender;
  const std::uint32_t a = RampPixel(blend.Colors[0].value);
  const std::uint32_t b = RampPixel(blend.Colors[1].value);
  // RampPixel gives engine order; back to COLORREF order for the set-up.
  auto ref = [](std::uint32_t p) { return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF); };
  // Sizes and fills the table, so it has to succeed before MapColors can run over the entries.
  if (!SetupColours(ref(a), ref(b), x0, y0, x1, y1, x2, y2)) return false;
  blend.MapColors(reinterpret_cast<DWORD*>(table.data()), static_cast<int>(table.size()));
  return true;
}

bool EllipticFillRamp::SetupColours(std::uint32_t startRef, std::uint32_t endRef, float x0,
                                    float y0, float x1, float y1, float x2, float y2) {
  const double theta = FPOINT(x0, y0).AngleTo(FPOINT(x1, y1));
  cosine = std::cos(-theta);
  sine = std::sin(-theta);
  auto rotate = [this](float x, float y) {
    return FPOINT(static_cast<float>(x * cosine - y * sine),
                  static_cast<float>(x * sine + y * cosine));
  };
  const FPOINT a = rotate(x0, y0), b = rotate(x1, y1), c = rotate(x2, y2);
  centreX = a.x;
  centreY = a.y;
  // Compared after truncation because the division below uses the same truncated values: x of 10.2
  // and 10.9 both become 10 and would divide by 0. With a at (10, 20), b at (110, 20) and c at
  // (10, 70) the aspect is 50 / 100 = 0.5.
  if (static_cast<int>(a.x) == static_cast<int>(b.x))
    aspect = 1;
  else
    aspect = static_cast<float>(static_cast<int>(c.y) - static_cast<int>(a.y)) /
             static_cast<float>(static_cast<int>(b.x) - static_cast<int>(a.x));
  const float f = a.DistanceTo(b);
  lastIndex = static_cast<std::int32_t>(f);
  offsetX = offsetY = 0;
  lastU = lastW = 0;
  table.clear();
  if (lastIndex < 0 || lastIndex >= kMaxRampEntries) return false;
  try {
    table.resize(static_cast<std::size_t>(lastIndex) + 1);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Channels of the COLORREFs: red in bits 0 to 7, blue in 16 to 23.
  const int s[3] = {static_cast<int>(startRef & 0xFF), static_cast<int>((startRef >> 8) & 0xFF),
                    static_cast<int>((startRef >> 16) & 0xFF)};
  const int e[3] = {static_cast<int>(endRef & 0xFF), static_cast<int>((endRef >> 8) & 0xFF),
                    static_cast<int>((endRef >> 16) & 0xFF)};
  for (int i = 0; i <= lastIndex; ++i) {
    int ch[3];
    // Linear steps over the untruncated length: from 0 to 200 with f = 4, entry 1 is 50.
    // Coinciding anchors give f = 0 and keep the start colour.
    for (int k = 0; k < 3; ++k)
      ch[k] = f > 0 ? static_cast<int>(s[k] + i * (e[k] - s[k]) / f) : s[k];
    table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(ch[2]) |
                                         (static_cast<std::uint32_t>(ch[1]) << 8) |
                                         (static_cast<std::uint32_t>(ch[0]) << 16);
  }
  return true;
}

void EllipticFillRamp::ColourAt(std::uint32_t& out, int x, int y) {
  lastU = static_cast<std::int32_t>(x * cosine - y * sine);
  lastW = static_cast<std::int32_t>(x * sine + y * cosine);
  const float dx = static_cast<float>(static_cast<int>(lastU - centreX)) - offsetX;
  const int across = static_cast<int>(lastW - centreY);
  // Pixels at or beyond the ramp's end keep this index and so get the last colour.
  int i = lastIndex;
  // A flat ellipse (aspect 0) has only its axis inside the ramp.
  if (aspect != 0 || across == 0) {
    // Dividing by the aspect stretches the minor axis to the major one: 25 pixels across at aspect
    // 0.5 count as 50. A negative aspect does no harm, as the value is squared.
    const float dy =
        (aspect != 0 ? static_cast<float>(static_cast<int>(across / aspect)) : 0.0f) - offsetY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < static_cast<float>(lastIndex)) i = static_cast<int>(d);
  }
  if (lastIndex == 0) return;
  out = table[static_cast<std::size_t>(i)];
}
